/*
 * Converts between world units and screen pixels and finds a scene's camera. Both conversions take
 * one scale from the screen height alone and put the camera's object at the middle of the screen,
 * so each undoes the other in x and y.
 */
#include "platform/core/Camera.h"

#include "platform/core/Errors.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Platform {

float Camera::PixelsPerUnit(int screenHeight) const {
  // With a size of 5 and a screen 960 pixels high, 10 units fill the height, which gives 96 pixels
  // per unit.
  return static_cast<float>(screenHeight) / (2 * orthographicSize);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const {
  const float ppu = PixelsPerUnit(screenHeight);
  const Vec3 centre = Object().WorldPosition();
  // On a 540 x 960 screen at that scale, a point one unit right of the camera lands at (366, 480).
  return {(world.x - centre.x) * ppu + static_cast<float>(screenWidth) / 2,
          (world.y - centre.y) * ppu + static_cast<float>(screenHeight) / 2, 0};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, int screenWidth, int screenHeight) const {
  const float ppu = PixelsPerUnit(screenHeight);
  const Vec3 centre = Object().WorldPosition();
  return {(screen.x - static_cast<float>(screenWidth) / 2) / ppu + centre.x,
          (screen.y - static_cast<float>(screenHeight) / 2) / ppu + centre.y, 0};
}

Camera* Camera::Main(const Scene& scene) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    const SceneObject& root = scene.Root(i);
    // A root has no parent that could switch it off, so its own flag is enough.
    if (!root.ActiveSelf() || root.IsDestroyed()) continue;
    if (Camera* c = root.GetComponentInChildren<Camera>()) return c;
  }
  return nullptr;
}

Camera* Camera::Main() { return Runtime::Exists() ? Main(Runtime::Current().ActiveScene()) : nullptr; }

Camera& Camera::RequireMain() {
  Camera* camera = Main();
  if (!camera) throw NotFoundError("No main camera");
  return *camera;
}

void Camera::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("orthographicSize", orthographicSize);
  s.Read("background", background);
}

}  // namespace Platform
