/*
 * Decides how much animations move, asking the stored preference first and the device second. The
 * answer is worked out anew on every call, so a changed switch counts from the next question on.
 */
#include "commons/animations/Motion.h"

#include <algorithm>

#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"

namespace Commons::Animations {

namespace {

bool DeviceAsksLess() {
  return Platform::Runtime::Exists() && Platform::Runtime::Current().GetDevice().PrefersReducedMotion();
}

}  // namespace

bool Motion::Reduced() {
  if (!Platform::PreferenceStore::Exists()) return DeviceAsksLess();
  std::string text = Platform::PreferenceStore::Current().GetString(PREFERENCE);
  // Lower-cased so that the "True" and "False" written by SetFull match below.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text == "true") return false;
  if (text == "false") return true;
  return DeviceAsksLess();  // never chosen, or damaged: the device's setting
}

void Motion::SetFull(bool full) { Platform::PreferenceStore::Current().SetString(PREFERENCE, full ? "True" : "False"); }

float Motion::Duration(float seconds) { return Reduced() ? seconds * REDUCED_SHARE : seconds; }

bool Motion::AmbientAwake(double since) {
  if (Reduced() || !Platform::Runtime::Exists()) return false;
  const Platform::Runtime& runtime = Platform::Runtime::Current();
  // The later of start and last input counts: started at 10 and touched at 13, it is awake until
  // just before 19.
  return runtime.Time() - std::max(since, runtime.LastInputTime()) < AMBIENT_SECONDS;
}

}  // namespace Commons::Animations
