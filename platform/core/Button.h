#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NotCopied.h"

namespace Platform {

// A clickable UI object: a press and a release both inside its rectangle click it. Listeners run
// in the order they were added, each inside the runtime's error handler. A non-interactable
// button ignores the pointer and shows its disabled tint (on the object's Image; the tint's alpha
// also fades its texts and every child); a pressed one its pressed tint (on the object's Image). Listeners are not
// copied with the object: copies start with none.
class Button : public ComponentOf<Button> {
 public:
  static constexpr std::string_view kTypeName = "Button";

  bool interactable = true;
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  // Runs the listeners (as a click would); does nothing when not interactable.
  void Click();

  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }

  void ReadSettings(const nlohmann::json& settings) override;

 private:
  NotCopied<std::vector<std::function<void()>>> listeners_;
  NotCopied<bool> pressed_;
};

}  // namespace Platform
