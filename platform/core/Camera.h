#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class Scene;

// Orthographic camera centred on its object. `orthographicSize` is half the visible height in
// world units. The scene's main camera is the first active camera found in the scene.
class Camera : public ComponentOf<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";

  float orthographicSize = 5;
  Color background = Color::Black();

  // World point to screen pixels (x right, y up); z is the distance along the view (0 here).
  Vec3 WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const;
  Vec3 ScreenToWorldPoint(Vec3 screen, int screenWidth, int screenHeight) const;
  // Screen pixels per world unit.
  float PixelsPerUnit(int screenHeight) const;
  // The visible area in world units: 2 x orthographicSize high, as wide as the screen's shape
  // makes it (double precision, as the screen-fitting helpers want it).
  double ViewHeight() const { return 2.0 * orthographicSize; }
  double ViewWidth(int screenWidth, int screenHeight) const { return ViewHeight() / screenHeight * screenWidth; }

  // The scene's main camera: the first camera on an active object, roots in order; or nullptr.
  static Camera* Main(const Scene& scene);
  // The active scene's main camera, or nullptr.
  static Camera* Main();
  // The active scene's main camera; NotFoundError when there is none.
  static Camera& RequireMain();

  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Platform
