// Every dialog and button of both real screens, tapped one after the other as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "MenuScreenFixture.h"
#include "TapWalk.h"

namespace {

// Both screens run one shared list of settings steps, and the game screen adds steps for its own
// help, card and quit dialogs. A test turns the startup help on, opens the screen and hands the
// steps and dialog names to Walk, which taps, or KeyWalk, which uses Tab and Enter; after each
// step the dialogs showing must match exactly. The preference has to be set before Open, because
// the first step acts on a help page that is already up.
class GameScreenTapWalk : public ::testing::Test, public GameScreenFixture {};

// Every button of the game screen's dialogs, from its own help at the opening to the quit dialog.
// Shown at the opening, page 1 moved after the other pages: the help button must still open it.
std::vector<TapWalk::Step> GameScreenSteps() {
  // The opening help is closed and reopened because the shared settings steps begin on
  // HelpDialog1. With 2 steps here, 34 shared and 10 own, a failure traced as step 37 is the first
  // of the own list.
  std::vector<TapWalk::Step> steps = {{"HelpDialog1", "CloseButton", {}}, {nullptr, "GameHelpButton", {"HelpDialog1"}}};
  const std::vector<TapWalk::Step> settings = TapWalk::SettingsCopy();
  steps.insert(steps.end(), settings.begin(), settings.end());
  const std::vector<TapWalk::Step> own = {
      {nullptr, "GameHelpButton", {"HelpDialog1"}}, {"HelpDialog1", "CloseButton", {}},
      {nullptr, "CardsButton", {"CardDialog"}},     {"CardDialog", "CloseButton", {}},
      {nullptr, "CardsButton", {"CardDialog"}},     {"CardDialog", "ConfirmButton", {}},
      {nullptr, "QuitButton", {"QuitDialog"}},      {"QuitDialog", "CloseButton", {}},
      {nullptr, "QuitButton", {"QuitDialog"}},      {"QuitDialog", "CancelButton", {}},
  };
  steps.insert(steps.end(), own.begin(), own.end());
  return steps;
}

std::vector<std::string> GameScreenDialogs() {
  std::vector<std::string> dialogs = TapWalk::SettingsCopyDialogs();
  // No step expects LooseDialog or WinDialog1; they are listed so that either one showing up fails
  // the step, since a dialog missing from this list goes unnoticed.
  dialogs.insert(dialogs.end(), {"CardDialog", "QuitDialog", "LooseDialog", "WinDialog1"});
  return dialogs;
}

TEST_F(GameScreenTapWalk, EveryDialogOpensAndClosesFromItsButtonsByTheKeyboardAlone) {
  prefs.SetString("pref.help_at_startup", "True");
  Open(StoryChapter(102));
  ASSERT_TRUE(Shown("HelpDialog1"));
  TapWalk::KeyWalk(driver, Find("GameScene"), GameScreenSteps(), GameScreenDialogs());
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "False") << "read to the end";
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameScreenTapWalk, EveryDialogOpensAndClosesFromItsButtons) {
  prefs.SetString("pref.help_at_startup", "True");
  Open(StoryChapter(102));
  ASSERT_TRUE(Shown("HelpDialog1"));
  TapWalk::Walk(driver, Find("GameScene"), GameScreenSteps(), GameScreenDialogs());
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "False") << "read to the end";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

class MenuScreenTapWalk : public ::testing::Test, public MenuScreenFixture {};

TEST_F(MenuScreenTapWalk, EveryDialogOfTheSettingsOpensAndClosesFromItsButtons) {
  prefs.SetString("pref.help_at_startup", "True");
  Open();
  TapWalk::Walk(driver, driver.Find("MenuScreen"), TapWalk::SettingsCopy(), TapWalk::SettingsCopyDialogs());
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "False");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuScreenTapWalk, EveryDialogOfTheSettingsOpensAndClosesByTheKeyboardAlone) {
  prefs.SetString("pref.help_at_startup", "True");
  Open();
  TapWalk::KeyWalk(driver, driver.Find("MenuScreen"), TapWalk::SettingsCopy(), TapWalk::SettingsCopyDialogs());
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "False");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
