#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace Platform {

// A UI picture filling its object's LayoutRect, tinted by `color` (alpha included). Sliced images
// keep the sprite's borders unscaled and stretch the middle. No sprite: a plain rectangle in
// `color`.
class Image : public ComponentOf<Image> {
 public:
  static constexpr std::string_view kTypeName = "Image";
  enum class Type { Simple, Sliced };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  Color color = Color::White();
  bool preserveAspect = false;
  bool enabled = true;
  // Receives pointer hits (buttons and scroll views look for it).
  bool raycastTarget = true;

  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Platform
