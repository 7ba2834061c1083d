/*
 * Converts JSON members into float, vector and step fields. Each Read looks the member up with
 * Member, returns early when it is absent, and otherwise converts it or throws through Wrong.
 */
#include "commons/animations/ComponentSettings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/JsonNumber.h"

namespace Commons::Animations {

namespace {

const nlohmann::json* Member(const nlohmann::json& settings, const char* name) {
  // Settings that are not an object count as having no members, so the fields keep their values.
  if (!settings.is_object()) return nullptr;
  auto it = settings.find(name);
  // A member that is present but null is still returned, and so is not treated as missing.
  return it == settings.end() ? nullptr : &*it;
}

[[noreturn]] void Wrong(const char* name, const char* expected) {
  throw Platform::ResourceError(std::string(name) + ": expected " + expected);
}

// An array of exactly `count` numbers.
void ReadNumbers(const nlohmann::json& value, const char* name, float* out, std::size_t count) {
  // A count of 3 also stands for a vector whose array has neither length, hence the wording "2 or
  // 3".
  if (!value.is_array() || value.size() != count) Wrong(name, count == 2 ? "array of 2 numbers" : "array of 2 or 3 numbers");
  for (std::size_t i = 0; i < count; ++i) {
    if (!Platform::JsonNumber::ToFloat(value[i], out[i])) Wrong(name, "numbers");
  }
}

}  // namespace

void ComponentSettings::Read(const nlohmann::json& settings, const char* name, float& field) {
  const nlohmann::json* value = Member(settings, name);
  if (!value) return;
  if (!Platform::JsonNumber::ToFloat(*value, field)) Wrong(name, "number");
}

void ComponentSettings::Read(const nlohmann::json& settings, const char* name, Platform::Vec3& field) {
  const nlohmann::json* value = Member(settings, name);
  if (!value) return;
  // Starts at zero so that [1, 2] gives (1, 2, 0), and is a local so that `field` stays untouched
  // when a later number fails to convert.
  float xyz[3] = {};
  // A 2D point may leave out its depth.
  ReadNumbers(*value, name, xyz, value->is_array() && value->size() == 2 ? 2 : 3);
  field = {xyz[0], xyz[1], xyz[2]};
}

void ComponentSettings::Read(const nlohmann::json& settings, const char* name, Step& field) {
  const nlohmann::json* value = Member(settings, name);
  if (!value) return;
  ReadNumbers(*value, name, field.data(), 2);
}

}  // namespace Commons::Animations
