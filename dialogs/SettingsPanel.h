#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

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

  Platform::Handle<Platform::SceneObject> TranslateTarget;
  Platform::Handle<Platform::SoundSource> SoundAudioSource;
  bool ShowHelpAtStartup = false;

  void OnStart() override;
};
