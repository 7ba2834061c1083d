#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace Platform {

// A sprite in world space, centred on its object, seen through the main camera. Drawn in
// ascending sortingOrder, then in tree order.
class SpriteDisplay : public ComponentOf<SpriteDisplay> {
 public:
  static constexpr std::string_view kTypeName = "SpriteDisplay";

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool enabled = true;

  // Size of the displayed sprite at scale 1, in world units; (0, 0) without a sprite.
  Vec2 SizeAtScale1() const;

  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Platform
