#pragma once

#include <string_view>
#include <vector>

#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}
namespace Commons::UI {
class TranslateUIProvider;
}

// The language chooser: one toggle per listed language; a choice retranslates Target at once and
// is stored in "app.settings_lang".
class LanguageDialog : public Platform::ComponentOf<LanguageDialog, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "LanguageDialog";

  // The application root's provider: not owned, alive for the whole run.
  Commons::UI::TranslateUIProvider* Translate = nullptr;
  Platform::Handle<Platform::SceneObject> Target;
  Platform::Handle<Platform::SceneObject> ValueText;
  Platform::Handle<Platform::SceneObject> LanguageToggleTemplate;
  // Named by language code, in the order of the language list.
  std::vector<Platform::Handle<Platform::SceneObject>> LanguageToggles;

  void CloseAction();
  // Any toggle change; the reported state is ignored, the selection is read from the list.
  void SelectedAction(bool arg);

 private:
  void OnFirstShow() override;
  void BuildLanguageList();
  void ShowValue(std::string_view code);
  // Switches the toggle of `code` back on after `refused` could not be chosen.
  void Reselect(std::string_view code, Platform::SceneObject& refused);
};
