/*
 * Hands the saving of unsaved preferences to the runtime's guard, then returns without ending the
 * page's run.
 */
#include "platform/web/WebDevice.h"

#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"

namespace Platform {

void WebDevice::Quit() {
  Runtime::Guard("saving preferences on quit", [] {
    PreferenceStore& prefs = PreferenceStore::Current();
    if (prefs.HasUnsavedChanges()) prefs.Save();
  });
}

}  // namespace Platform
