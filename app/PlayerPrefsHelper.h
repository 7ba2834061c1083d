#pragma once

#include <optional>
#include <string>

#include "commons/animations/Motion.h"
#include "services/Haptics.h"

// The keys of the saved progress and settings, their defaults, and booleans stored as "True" and
// "False". Works on Platform::PreferenceStore::Current().
class PlayerPrefsHelper {
 public:
  static inline const std::string LANG = "app.settings_lang";
  static inline const std::string SOUND = "app.settings_sound";
  static inline const std::string THEME = "app.settings_theme2";
  static inline const std::string HELP_AT_STARTUP = "pref.help_at_startup";
  // "True" for full motion; absent until the player chooses, and the device's setting holds.
  static inline const std::string MOTION = Commons::Animations::Motion::PREFERENCE;
  // Vibrations on a phone; absent reads on.
  static inline const std::string HAPTICS = Haptics::PREFERENCE;
  // Followed by a chapter's id in decimal: the best tile reached there.
  static inline const std::string LEVEL = "save.level_";
  static inline const std::string LAST_PLAYED = "save.last_played";
  // Followed by a chapter's id in decimal: the game in progress there (SavedBoard's text; empty
  // when there is none).
  static inline const std::string BOARD = "save.board_";

  PlayerPrefsHelper() = default;

  // Fills whatever setting is still empty, sets Globals::THEME from the saved theme and gives
  // chapters 0 and 101 their starting tiles. `systemLanguage` is the platform's number for the
  // device language; without it the language defaults to "en".
  void LoadThenInitializeIfNeeded(std::optional<int> systemLanguage = std::nullopt);

  // Stores defaultValue under key when the text there is absent or empty.
  void CheckOrInit(const std::string& key, const std::string& defaultValue);

  // Stores coins (a tile value) as the chapter's best tile while the integer there is 0 or absent.
  static void setDefaultSave(int levelId, int coins);

  // "True" in any letter case is true; absent, empty, "False" and anything else read false.
  static bool GetBool(const std::string& key);
  static void SetBool(const std::string& key, bool value);
};
