/*
 * Works out a sprite's size in world units and fills the component's fields from scene settings.
 */
#include "platform/core/SpriteDisplay.h"

#include "platform/core/Settings.h"

namespace Platform {

Vec2 SpriteDisplay::SizeAtScale1() const {
  if (!sprite) return {0, 0};
  // 200 by 50 pixels at 100 per unit give (2, 0.5).
  return {static_cast<float>(sprite->Width()) / sprite->PixelsPerUnit(),
          static_cast<float>(sprite->Height()) / sprite->PixelsPerUnit()};
}

void SpriteDisplay::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("sprite", sprite);
  s.Read("color", color);
  s.Read("sortingOrder", sortingOrder);
  s.Read("enabled", enabled);
}

}  // namespace Platform
