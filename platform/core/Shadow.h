#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// Draws the object's image or text once more behind it, offset by `effectDistance` (canvas
// units, y up) in `effectColor`.
class Shadow : public ComponentOf<Shadow> {
 public:
  static constexpr std::string_view kTypeName = "Shadow";

  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};

  void ReadSettings(const nlohmann::json& settings) override;
};

}  // namespace Platform
