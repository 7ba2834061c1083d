#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

// Last help page: its OK button closes it and stops the help from opening at start-up.
class PrevDialog : public Platform::ComponentOf<PrevDialog> {
 public:
  static constexpr std::string_view kTypeName = "PrevDialog";

  Platform::Handle<Platform::SceneObject> Prev;

  void OnActivate() override;
  void OnStart() override;

  void CloseAction();
  void PrevAction();
  // Writes "False" to "pref.help_at_startup"; the store is saved later by the runtime.
  void SavePrefHideAtStartupAction();
};
