#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"

namespace Platform {

void WebDevice::Quit() {
  Runtime::Guard("saving preferences on quit", [] {
    PreferenceStore& prefs = PreferenceStore::Current();
    if (prefs.HasUnsavedChanges()) prefs.Save();
  });
}

void WebDevice::Speak(Speech kind, const std::string& text, const std::string& language) {
  Device::Speak(kind, text, language);
  // clang-format off
  EM_ASM({
    if (typeof window.tesselleSpeak === 'function') window.tesselleSpeak($0, UTF8ToString($1), UTF8ToString($2));
  }, static_cast<int>(kind), text.c_str(), language.c_str());
  // clang-format on
}

}  // namespace Platform
