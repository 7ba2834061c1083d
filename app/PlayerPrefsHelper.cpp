/*
 * Prepares the preference store at start-up and stores booleans as text. Defaults go in through
 * the store's SetDefault calls and only where nothing is set, so a repeated start keeps the
 * player's choices.
 */
#include "app/PlayerPrefsHelper.h"

#include <algorithm>
#include <cctype>

#include "app/Globals.h"
#include "app/Progress.h"
#include "commons/ui/LanguageCodes.h"
#include "platform/core/PreferenceStore.h"

namespace {
Platform::PreferenceStore& Store() { return Platform::PreferenceStore::Current(); }
}  // namespace

void PlayerPrefsHelper::LoadThenInitializeIfNeeded(std::optional<int> systemLanguage) {
  std::string code = systemLanguage ? Commons::UI::LanguageCodes::ISO(*systemLanguage) : std::string();
  // Covers both a missing device language and a number that ISO() has no code for.
  if (code.empty()) code = "en";
  // A best tile never goes down when this store meets another instance's.
  Store().KeepLarger(LEVEL);
  CheckOrInit(LANG, code);
  CheckOrInit(SOUND, "True");
  CheckOrInit(THEME, Globals::THEME);
  CheckOrInit(HELP_AT_STARTUP, "True");
  // Read back after the default is in place, so a saved theme wins and a first start keeps the
  // built-in name.
  Globals::THEME = Store().GetString(THEME);
  // The second argument is a tile, not a number of coins: tile 2 is worth 1 coin and tile 8 is
  // worth 3.
  setDefaultSave(0, 2);
  setDefaultSave(101, 8);
}

void PlayerPrefsHelper::CheckOrInit(const std::string& key, const std::string& defaultValue) {
  if (Store().GetString(key).empty()) Store().SetDefaultString(key, defaultValue);
}

void PlayerPrefsHelper::setDefaultSave(int levelId, int coins) {
  const std::string key = Progress::BestKey(levelId);
  if (Store().GetInt(key) == 0) Store().SetDefaultInt(key, coins);
}

bool PlayerPrefsHelper::GetBool(const std::string& key) {
  std::string text = Store().GetString(key);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "true";
}

void PlayerPrefsHelper::SetBool(const std::string& key, bool value) {
  Store().SetString(key, value ? "True" : "False");
}
