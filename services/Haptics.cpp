#include "services/Haptics.h"

#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"

namespace {

// A new buzz replaces the one under way: a weaker one just after a stronger (a win's merge, a
// frame after the win) would cut it short, and is left out.
constexpr double kStrongerHolds = 0.1;
double strongerUntil = -1;
Platform::Haptic stronger = Platform::Haptic::Light;

void Buzz(Platform::Haptic strength) {
  if (!Platform::Runtime::Exists() || !Haptics::On()) return;
  Platform::Runtime& runtime = Platform::Runtime::Current();
  Platform::Device& device = runtime.GetDevice();
  if (!device.CanVibrate()) return;
  if (runtime.Time() < strongerUntil && strength < stronger && runtime.Time() >= strongerUntil - kStrongerHolds) return;
  device.Vibrate(strength);
  stronger = strength;
  strongerUntil = runtime.Time() + kStrongerHolds;
}

}  // namespace

bool Haptics::Available() {
  return Platform::Runtime::Exists() && Platform::Runtime::Current().GetDevice().CanVibrate();
}

bool Haptics::On() {
  if (!Platform::PreferenceStore::Exists()) return true;
  const std::string text = Platform::PreferenceStore::Current().GetString(PREFERENCE);
  return text != "False" && text != "false";
}

void Haptics::SetOn(bool on) { Platform::PreferenceStore::Current().SetString(PREFERENCE, on ? "True" : "False"); }

void Haptics::Merge() { Buzz(Platform::Haptic::Medium); }
void Haptics::Win() { Buzz(Platform::Haptic::Strong); }
void Haptics::Wrong() { Buzz(Platform::Haptic::Light); }
