#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
class SoundSource;
}  // namespace Platform

// Attached by SettingsButton to its copy of the settings template, which calls Wire() at once:
// hides and wires every dialog inside the copy (settings, help pages, choosers), then shows the
// first help page when the help is due at the opening.
class SettingsPanel : public Platform::ComponentOf<SettingsPanel> {
 public:
  static constexpr std::string_view kTypeName = "SettingsPanel";

  Platform::Handle<Platform::SceneObject> TranslateTarget;
  Platform::Handle<Platform::SoundSource> SoundAudioSource;
  bool ShowHelpAtStartup = false;

  void Wire();
};
