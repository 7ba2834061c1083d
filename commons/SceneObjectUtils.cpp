/*
 * Fits sprites to the main camera's view and sets the camera size by screen orientation. Both
 * sprite methods first ask SpriteSize for the unscaled size and return before touching the camera
 * when there is none. The scale is computed from that unscaled size, so repeating a fit does not
 * compound.
 */
#include "commons/SceneObjectUtils.h"

#include "platform/core/Camera.h"
#include "platform/core/Runtime.h"
#include "platform/core/SpriteDisplay.h"

namespace Commons {
namespace {
// The displayed sprite's size at scale 1, or false when there is nothing to fit (a display
// without a picture has no size, and dividing by it would make the scale infinite).
bool SpriteSize(Platform::SceneObject* go, Platform::Vec2& size) {
  if (!go) return false;
  const auto* display = go->GetComponent<Platform::SpriteDisplay>();
  if (!display) return false;
  size = display->SizeAtScale1();
  // Both sides must be positive, because the callers divide by them.
  return size.x > 0 && size.y > 0;
}
}  // namespace

void SceneObjectUtils::ResizeSpriteToScreen(Platform::SceneObject* go) {
  Platform::Vec2 size;
  if (!SpriteSize(go, size)) return;
  const auto& runtime = Platform::Runtime::Current();
  const Platform::Camera& camera = Platform::Camera::RequireMain();
  const double viewHeight = camera.ViewHeight();
  const double viewWidth = camera.ViewWidth(runtime.ScreenWidth(), runtime.ScreenHeight());
  // A 2x4 sprite in a 6x10 view gets scale 6 / 2 * 1.05 = 3.15 across and 10 / 4 * 1.05 = 2.625
  // up.
  go->SetLocalScale(
      {static_cast<float>(viewWidth) / size.x * 1.05f, static_cast<float>(viewHeight) / size.y * 1.05f, 0});
}

void SceneObjectUtils::ResizeSpriteToScreenRight(Platform::SceneObject* go) {
  Platform::Vec2 size;
  if (!SpriteSize(go, size)) return;
  const auto& runtime = Platform::Runtime::Current();
  const Platform::Camera& camera = Platform::Camera::RequireMain();
  const double viewHeight = camera.ViewHeight();
  const float k = static_cast<float>(viewHeight / size.y);
  go->SetLocalScale({k, k, 0});
  // Half the view width less half the scaled sprite width: a 2x4 sprite in a 6x10 view is scaled
  // by 2.5 to a width of 5, so x = 3 - 2.5 = 0.5.
  const double x = camera.ViewWidth(runtime.ScreenWidth(), runtime.ScreenHeight()) * 0.5 -
                   viewHeight * (static_cast<double>(size.x) / size.y) * 0.5;
  // The position is local, so the edges meet when the parent's origin is the view centre,
  // unscaled; y and z are reset to 0.
  go->SetLocalPosition({static_cast<float>(x), 0, 0});
}

void SceneObjectUtils::ResizeViewToScreen(int LandscapeSize, int PortraitSize) {
  Platform::Camera::RequireMain().orthographicSize =
      static_cast<float>(IsScreenLandscape() ? LandscapeSize : PortraitSize);
}

bool SceneObjectUtils::IsScreenLandscape() {
  const auto& runtime = Platform::Runtime::Current();
  return runtime.ScreenWidth() > runtime.ScreenHeight();
}

}  // namespace Commons
