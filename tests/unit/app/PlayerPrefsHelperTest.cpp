#include "app/PlayerPrefsHelper.h"

#include <gtest/gtest.h>

#include "AppTestEnvironment.h"
#include "app/Globals.h"

namespace {

TEST(PlayerPrefsHelper, KeysAreTheSavedOnes) {
  // Changing any of these loses the players' saved progress.
  EXPECT_EQ(PlayerPrefsHelper::LANG, "app.settings_lang");
  EXPECT_EQ(PlayerPrefsHelper::SOUND, "app.settings_sound");
  EXPECT_EQ(PlayerPrefsHelper::THEME, "app.settings_theme2");
  EXPECT_EQ(PlayerPrefsHelper::HELP_AT_STARTUP, "pref.help_at_startup");
  // This one is a prefix: the chapter id is appended to it, so chapter 101 is stored under
  // save.level_101.
  EXPECT_EQ(PlayerPrefsHelper::LEVEL, "save.level_");
  EXPECT_EQ(PlayerPrefsHelper::LAST_PLAYED, "save.last_played");
}

TEST(PlayerPrefsHelper, FirstStartFillsEveryDefault) {
  AppTestEnvironment env;
  PlayerPrefsHelper().LoadThenInitializeIfNeeded();
  auto& prefs = env.Prefs();
  // Without a device number the default is lower-case en; the device path in the next test stores
  // upper-case codes.
  EXPECT_EQ(prefs.GetString("app.settings_lang"), "en");
  EXPECT_EQ(prefs.GetString("app.settings_sound"), "True");
  EXPECT_EQ(prefs.GetString("app.settings_theme2"), "TesselleTheme");
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "True");
  EXPECT_EQ(prefs.GetInt("save.level_0"), 2);
  EXPECT_EQ(prefs.GetInt("save.level_101"), 8);
  // No default is written here, so an absent key still means that nothing has been played.
  EXPECT_FALSE(prefs.HasKey("save.last_played"));
  // Loading also copies the stored theme into the global.
  EXPECT_EQ(Globals::THEME, "TesselleTheme");
}

TEST(PlayerPrefsHelper, DeviceLanguageFillsTheLanguageOnlyWhenEmpty) {
  {
    AppTestEnvironment env;
    PlayerPrefsHelper().LoadThenInitializeIfNeeded(14);
    EXPECT_EQ(env.Prefs().GetString("app.settings_lang"), "FR");
  }
  {
    // Each case needs its own environment: the FR stored above would count as already chosen here.
    AppTestEnvironment env;
    PlayerPrefsHelper().LoadThenInitializeIfNeeded(99);  // not identified
    EXPECT_EQ(env.Prefs().GetString("app.settings_lang"), "EN");
  }
  {
    AppTestEnvironment env;
    env.Prefs().SetString("app.settings_lang", "de");
    PlayerPrefsHelper().LoadThenInitializeIfNeeded(14);
    EXPECT_EQ(env.Prefs().GetString("app.settings_lang"), "de");
  }
}

TEST(PlayerPrefsHelper, LaterStartsKeepThePlayersChoicesAndProgress) {
  AppTestEnvironment env;
  PlayerPrefsHelper().LoadThenInitializeIfNeeded();
  env.Prefs().SetString("app.settings_theme2", "Paper");
  env.Prefs().SetInt("save.level_101", 32);
  PlayerPrefsHelper::SetBool("pref.help_at_startup", false);
  // An empty text counts as unset, so the next load turns it into True, while the help flag's
  // "False" is not empty and stays.
  env.Prefs().SetString("app.settings_sound", "");
  env.Restart();

  // This must be read before the load below, which fills the empty value.
  EXPECT_FALSE(PlayerPrefsHelper::GetBool("app.settings_sound"));  // empty reads false
  PlayerPrefsHelper().LoadThenInitializeIfNeeded();
  EXPECT_EQ(Globals::THEME, "Paper");
  EXPECT_EQ(env.Prefs().GetInt("save.level_101"), 32);
  EXPECT_EQ(env.Prefs().GetInt("save.level_0"), 2);
  EXPECT_EQ(env.Prefs().GetString("pref.help_at_startup"), "False");
  EXPECT_EQ(env.Prefs().GetString("app.settings_sound"), "True");
  EXPECT_TRUE(PlayerPrefsHelper::GetBool("app.settings_sound"));
}

TEST(PlayerPrefsHelper, SetDefaultSaveOnlyFillsZero) {
  AppTestEnvironment env;
  PlayerPrefsHelper::setDefaultSave(7, 4);
  EXPECT_EQ(env.Prefs().GetInt("save.level_7"), 4);
  PlayerPrefsHelper::setDefaultSave(7, 16);
  EXPECT_EQ(env.Prefs().GetInt("save.level_7"), 4);
  env.Prefs().SetInt("save.level_7", 0);
  PlayerPrefsHelper::setDefaultSave(7, 16);
  EXPECT_EQ(env.Prefs().GetInt("save.level_7"), 16);
}

TEST(PlayerPrefsHelper, CheckOrInitFillsOnlyAbsentOrEmptyTexts) {
  AppTestEnvironment env;
  PlayerPrefsHelper helper;
  helper.CheckOrInit("k", "first");
  helper.CheckOrInit("k", "second");
  EXPECT_EQ(env.Prefs().GetString("k"), "first");
  env.Prefs().SetString("k", "");
  helper.CheckOrInit("k", "third");
  EXPECT_EQ(env.Prefs().GetString("k"), "third");
}

TEST(PlayerPrefsHelper, BooleansReadInAnyCase) {
  AppTestEnvironment env;
  // Only the word true, in whatever case, reads as true; a leading space is not trimmed and "1" is
  // not accepted.
  const struct {
    const char* stored;  // nullptr: absent
    bool read;
  } cases[] = {{nullptr, false}, {"", false},      {"True", true}, {"true", true}, {"TRUE", true},
               {"False", false}, {"fALSE", false}, {"yes", false}, {"1", false},   {" True", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    // Each row gets its own key, such as b.TRUE, so no row reads a value left by another.
    const std::string key = std::string("b.") + (c.stored ? c.stored : "absent");
    if (c.stored) env.Prefs().SetString(key, c.stored);
    EXPECT_EQ(PlayerPrefsHelper::GetBool(key), c.read);
  }
  PlayerPrefsHelper::SetBool("flag", true);
  EXPECT_EQ(env.Prefs().GetString("flag"), "True");
  PlayerPrefsHelper::SetBool("flag", false);
  EXPECT_EQ(env.Prefs().GetString("flag"), "False");
}

}  // namespace
