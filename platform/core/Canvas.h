#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// A screen-space root for UI, drawn over the world. Its object sits at the screen centre with
// scale = ScaleFactor(); its rectangle is the screen in canvas units. The scale factor comes from
// a reference resolution: screen / reference, blended between width and height by `match`
// (0 = match width, 1 = match height), geometric as usual for such scalers.
class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kTypeName = "Canvas";

  Vec2 referenceResolution{1080, 1920};
  float match = 0.5f;
  int sortingOrder = 0;

  float ScaleFactor() const;
  // The screen in canvas units (screen pixels / ScaleFactor()).
  Vec2 Size() const;
  // The canvas on this object or the nearest one above it, or nullptr.
  static Canvas* Nearest(const SceneObject& object);

  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Platform
