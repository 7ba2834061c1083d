/*
 * Tells whether a member toggle is on, and detaches the members when the group is destroyed.
 */
#include "platform/core/ToggleGroup.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/core/Toggle.h"

namespace Platform {

ToggleGroup::~ToggleGroup() {
  // A toggle that outlives the group would otherwise reach into freed memory on leaving it.
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::AnyOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("allowSwitchOff", allowSwitchOff);
}

}  // namespace Platform
