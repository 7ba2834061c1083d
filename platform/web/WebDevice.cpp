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

// clang-format off
bool WebDevice::PrefersReducedMotion() const {
  return EM_ASM_INT({
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  }) != 0;
}

bool WebDevice::CanVibrate() const {
  // Desktop browsers have the call too, and it does nothing there: a coarse pointer tells a phone.
  return EM_ASM_INT({
    return typeof navigator.vibrate === 'function' && window.matchMedia &&
           window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  }) != 0;
}

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
void WebDevice::Vibrate(Haptic strength) {
  // Only a length can be asked of a browser's motor: longer is felt as stronger.
  const int ms = strength == Haptic::Light ? 8 : strength == Haptic::Medium ? 18 : 45;
  EM_ASM({
    if (typeof navigator.vibrate === 'function') navigator.vibrate($0);
  }, ms);
}
#pragma clang diagnostic pop
// clang-format on
void WebDevice::Speak(Speech kind, const std::string& text, const std::string& language) {
  Device::Speak(kind, text, language);
  tesselle_speak(static_cast<int>(kind), text.c_str(), language.c_str());
}

}  // namespace Platform
