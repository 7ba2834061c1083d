#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
class TextLabel;
}  // namespace Platform
class Main;

// The theme chooser: one toggle per theme whose name holds "theme", each painted in its theme's
// colours; a choice restyles Target at once and is stored in "app.settings_theme2".
class ThemeDialog : public Platform::ComponentOf<ThemeDialog, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "ThemeDialog";

  Platform::Handle<Platform::SceneObject> Target;
  Platform::Handle<Platform::SceneObject> ValueText;
  Platform::Handle<Platform::SceneObject> ToggleTemplate;
  // Named by theme name, in the order of the theme registry.
  std::vector<Platform::Handle<Platform::SceneObject>> Toggles;
  // The application root (alive for the whole run), taken when the dialog first runs.
  ::Main* Main = nullptr;

  void CloseAction();
  void SelectedAction(bool arg);

  // name with every "Theme" taken out ("TesselleTheme" -> "Tesselle").
  static std::string Label(std::string name);

  // The translation key of a theme's name: "THEME_" and the name in capitals.
  static std::string Key(const std::string& name);

 private:
  void OnFirstShow() override;
  void BuildToggleList();
  void ShowName(Platform::TextLabel& label, const std::string& name);
  void ShowValue(const std::string& name);
};
