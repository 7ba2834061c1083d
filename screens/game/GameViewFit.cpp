/*
 * Derives the camera's size from the screen height and the canvas's scale, then scales the cover
 * sprites to the view that results. The order matters, because the view's width and height follow
 * from the new camera size. A missing camera, canvas or sprite ends or skips the work quietly, and
 * the next frame tries again.
 */
#include "screens/game/GameViewFit.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/Errors.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"
#include "platform/core/SpriteDisplay.h"

namespace {
// A hair beyond the edges, so that rounding never shows a seam.
constexpr float kCoverMargin = 1.02f;
}  // namespace

void GameViewFit::Fit() {
  auto* camera = Object().GetComponent<Platform::Camera>();
  if (!camera || canvasUnitsPerWorldUnit <= 0) return;
  Platform::Runtime& runtime = Platform::Runtime::Current();
  Platform::Scene& scene = runtime.ActiveScene();
  const Platform::SceneObject* canvasObject = scene.Find(canvas);
  const auto* canvasComponent = canvasObject ? canvasObject->GetComponent<Platform::Canvas>() : nullptr;
  if (!canvasComponent) return;
  const float width = static_cast<float>(runtime.ScreenWidth());
  const float height = static_cast<float>(runtime.ScreenHeight());
  const float pixelsPerUnit = canvasComponent->ScaleFactor() * canvasUnitsPerWorldUnit;
  if (pixelsPerUnit <= 0 || width <= 0 || height <= 0) return;
  // orthographicSize is half the view's height in world units. On a screen 1920 pixels high with a
  // scale factor of 1.5 and 100 canvas units per world unit, a world unit takes 150 pixels and the
  // size is 960 / 150 = 6.4.
  camera->orthographicSize = height / 2 / pixelsPerUnit;

  const auto viewHeight = static_cast<float>(camera->ViewHeight());
  const auto viewWidth = static_cast<float>(camera->ViewWidth(runtime.ScreenWidth(), runtime.ScreenHeight()));
  for (const std::string& name : cover) {
    Platform::SceneObject* object = scene.Find(name);
    auto* display = object ? object->GetComponent<Platform::SpriteDisplay>() : nullptr;
    if (!display) continue;
    const Platform::Vec2 size = display->SizeAtScale1();
    if (size.x <= 0 || size.y <= 0) continue;
    // The larger ratio fills both directions. A 2 by 2 sprite in a view 4 wide and 8 high has
    // ratios 2 and 4, so it is scaled by 4.08.
    const float scale = std::max(viewWidth / size.x, viewHeight / size.y) * kCoverMargin;
    object->SetLocalScale({scale, scale, 1});
  }
}

void GameViewFit::ReadSettings(const nlohmann::json& settings) {
  Platform::Settings s(settings, kTypeName);
  s.Read("canvas", canvas);
  s.Read("canvasUnitsPerWorldUnit", canvasUnitsPerWorldUnit);
  // Without a "cover" entry the present list stays; with one, the list is replaced, not extended.
  if (const auto* names = s.Get("cover")) {
    if (!names->is_array()) throw Platform::ResourceError("GameViewFit.cover: expected a list of names");
    cover.clear();
    for (const auto& name : *names) {
      if (!name.is_string()) throw Platform::ResourceError("GameViewFit.cover: expected a list of names");
      cover.push_back(name.get<std::string>());
    }
  }
}
