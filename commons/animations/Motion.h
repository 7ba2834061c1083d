#pragma once

#include <string>

namespace Commons::Animations {

// How much the screens move. The player's switch, the preference "app.settings_motion" ("True":
// full motion, "False": reduced), decides; until it is touched, the device's own setting does.
// Reduced motion shortens slides and fades and stops every pulse.
//
// Pulses that only draw the eye (a button swelling, a marker blinking) are ambient: they run for
// AMBIENT_SECONDS after they start or after the player's last input, then rest, so that a screen
// nobody touches is not redrawn.
class Motion {
 public:
  static inline const std::string PREFERENCE = "app.settings_motion";
  static constexpr float AMBIENT_SECONDS = 6;
  // How often a resting ambient animation looks whether to move again.
  static constexpr float AMBIENT_POLL = 0.25f;
  // The share of its time a slide or a fade takes under reduced motion.
  static constexpr float REDUCED_SHARE = 0.25f;

  static bool Reduced();
  // Stores the player's choice ("True" for full motion).
  static void SetFull(bool full);
  // `seconds` of a slide or a fade, shortened under reduced motion.
  static float Duration(float seconds);
  // Whether an ambient animation that started at `since` (Runtime time) moves now.
  static bool AmbientAwake(double since);
};

}  // namespace Commons::Animations
