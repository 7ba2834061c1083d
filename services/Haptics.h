#pragma once

#include <string>

// The game's vibrations on a phone: a tap on a merge, a knock on a win, a tick on a wrong move.
// Nothing where the device has no motor, or while the player has them switched off (the
// preference "app.settings_haptics", "True" or "False"; on until switched off).
class Haptics {
 public:
  static inline const std::string PREFERENCE = "app.settings_haptics";

  // Whether the device can vibrate at all: the settings show the switch only then.
  static bool Available();
  static bool On();
  static void SetOn(bool on);

  static void Merge();
  static void Win();
  static void Wrong();
};
