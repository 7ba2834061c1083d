#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

namespace Platform {

class Toggle;

// Makes its toggles exclusive: at most one on, and (unless allowSwitchOff) the last one on stays on.
class ToggleGroup : public ComponentOf<ToggleGroup> {
 public:
  static constexpr std::string_view kTypeName = "ToggleGroup";

  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  bool AnyOn() const;

  void ReadSettings(const nlohmann::json& settings) override;

 private:
  friend class Toggle;
  // A copy starts empty: toggles join a group themselves.
  NotCopied<std::vector<Toggle*>> toggles_;
};

}  // namespace Platform
