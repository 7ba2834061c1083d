#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// The rectangle of a UI object, in canvas units (the parent's units). Anchors are fractions of the
// parent's rectangle; with anchorMin == anchorMax the rectangle has a fixed size `sizeDelta`,
// otherwise it stretches with the parent and `sizeDelta` is added to the anchored span.
// `anchoredPosition` is the offset of the pivot from the anchor point (the anchors' pivot-weighted
// reference point). The object's local position is derived from these and setting it changes
// `anchoredPosition`. An object without a parent rectangle (the canvas itself) spans the screen.
class LayoutRect : public ComponentOf<LayoutRect> {
 public:
  static constexpr std::string_view kTypeName = "LayoutRect";

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  // Width and height in its own units.
  Vec2 Size() const;
  // Sets the size, keeping the anchors (adjusts sizeDelta).
  void SetSize(Vec2 size);
  // The rectangle relative to the object's pivot, in its own units.
  Rect LocalRect() const;
  // Local position of the pivot relative to the parent's pivot, from the anchors.
  Vec3 ComputeLocalPosition() const;
  void SetFromLocalPosition(Vec3 local);
  // The screen rectangle in pixels (for hit tests and drawing).
  Rect ScreenRect() const;

  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Platform
