#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

// Single styling operations on the components of one object. "go's image" (rectangle, outline)
// is added when go has none. Subtree searches count only objects active in the hierarchy.
class ComponentHelper {
 public:
  // A width or height of exactly -1 keeps the current one.
  void ApplySize(Platform::SceneObject& go, float width, float height) const;
  // Sliced: the sprite's border stays unscaled.
  void ApplySpriteRound(Platform::SceneObject& go, std::shared_ptr<Platform::Sprite> sprite) const;
  void ApplySpriteCircle(Platform::SceneObject& go, std::shared_ptr<Platform::Sprite> sprite) const;
  void ApplyBackgroundColor(Platform::SceneObject& go, Platform::Color color) const;
  void ApplyIcon(Platform::SceneObject& go, Platform::Color color) const;
  // Hides go's image (clear colour, sprite kept); does nothing on an object with a text label.
  void ApplySpriteNone(Platform::SceneObject& go) const;
  void ApplyOutline(Platform::SceneObject& go, Platform::Color color) const;
  // Replaces every shadow (outlines included) by the two shadows of a raised surface.
  void ApplyRaised(Platform::SceneObject& go, Platform::Color color) const;
  // Colours every text label of go's subtree.
  void ApplyText(Platform::SceneObject& go, Platform::Color color) const;
  // go's own label: font size times scale, truncated toward zero.
  void ApplyTextSize(Platform::SceneObject& go, float scale) const;
};

}  // namespace Commons::UI
