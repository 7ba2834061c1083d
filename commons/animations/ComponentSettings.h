#pragma once

#include <nlohmann/json_fwd.hpp>

#include "commons/animations/Step.h"
#include "platform/core/Math.h"

namespace Commons::Animations {

// Reads the members of a scene or template file into a component's fields. A missing member leaves
// the field as it is; a member of the wrong kind is a ResourceError naming the member.
class ComponentSettings {
 public:
  static void Read(const nlohmann::json& settings, const char* name, float& field);
  static void Read(const nlohmann::json& settings, const char* name, Platform::Vec3& field);
  static void Read(const nlohmann::json& settings, const char* name, Step& field);
};

}  // namespace Commons::Animations
