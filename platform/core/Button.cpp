#include "platform/core/Button.h"

#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Platform {

void Button::Click() {
  if (!interactable || IsDestroyed()) return;
  // A listener may add listeners or destroy this button: run the ones present at the click.
  const std::vector<std::function<void()>> listeners = listeners_;
  // Built before the loop, since a listener may destroy the object whose path is read here.
  const std::string what = "Button click on " + Object().Path();
  for (const auto& listener : listeners) Runtime::Guard(what, listener);
}

void Button::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("interactable", interactable);
  s.Read("normalTint", normalTint);
  s.Read("pressedTint", pressedTint);
  s.Read("disabledTint", disabledTint);
}

}  // namespace Platform
