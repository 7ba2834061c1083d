#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace Platform {
class SceneObject;
class SoundSource;
}  // namespace Platform

// Attached by SettingsButton to its copy of the settings template: hides and wires every dialog
// inside the copy (settings, help pages, choosers) when it first runs, then shows the first help
// page while the help is still due.
class SettingsPanel : public Platform::ComponentOf<SettingsPanel> {
 public:
  static constexpr std::string_view kTypeName = "SettingsPanel";

  Platform::SceneObject* TranslateTarget = nullptr;
  Platform::SoundSource* SoundAudioSource = nullptr;
  bool ShowHelpAtStartup = false;

  void OnStart() override;
};
