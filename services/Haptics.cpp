#include "services/Haptics.h"

#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"

namespace {

void Buzz(Platform::Haptic strength) {
  if (!Platform::Runtime::Exists() || !Haptics::On()) return;
  Platform::Device& device = Platform::Runtime::Current().GetDevice();
  if (device.CanVibrate()) device.Vibrate(strength);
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
