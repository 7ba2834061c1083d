#pragma once

#include "dialogs/Dialog.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

// One page of the help, named for its buttons by the three kinds (NextDialog, NextPrevDialog,
// PrevDialog). Close hides it; Next and Prev hide it and show the page they point at; the last
// page's OK closes it and stops the help from opening at start-up.
class HelpPage : public Dialog {
 public:
  // Set by the settings panel; a page without that button leaves it empty.
  Platform::Handle<Platform::SceneObject> Next;
  Platform::Handle<Platform::SceneObject> Prev;

  void CloseAction();
  // Hides this page, then shows Next.
  void NextAction();
  void PrevAction();
  // Writes "False" to "pref.help_at_startup"; the store is saved later by the runtime.
  void SavePrefHideAtStartupAction();

 protected:
  enum class Place { First, Middle, Last };
  explicit HelpPage(Place place) : place_(place) {}
  void OnFirstShow() override;

 private:
  Place place_;
};
