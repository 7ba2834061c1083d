#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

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

  // The active scene's main camera, or nullptr.
  static Camera* Main();

  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Platform
