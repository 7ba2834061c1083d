#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"

namespace {
// clang-format off
EM_JS(void, tesselle_speak, (int kind, const char* text, const char* language), {
  if (typeof window.tesselleSpeak === 'function') window.tesselleSpeak(kind, UTF8ToString(text), UTF8ToString(language));
});
// clang-format on
}  // namespace

namespace Platform {

void WebDevice::Quit() {
  Runtime::Guard("saving preferences on quit", [] {
    PreferenceStore& prefs = PreferenceStore::Current();
    if (prefs.HasUnsavedChanges()) prefs.Save();
  });
}

void WebDevice::Speak(Speech kind, const std::string& text, const std::string& language) {
  Device::Speak(kind, text, language);
  tesselle_speak(static_cast<int>(kind), text.c_str(), language.c_str());
}

}  // namespace Platform
