// Every dialog and button of both real screens, tapped one after the other as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "MenuScreenFixture.h"
#include "TapWalk.h"

namespace {

// Opens each real screen with the help preference on, then hands a list of steps to TapWalk::Walk,
// which taps the buttons and compares the showing dialogs after each tap. The steps form a chain:
// a step starts from what the one before left showing, so they cannot be reordered freely. Both
// tests end by checking that the preference was turned off and that no error was logged.
class GameScreenTapWalk : public ::testing::Test, public GameScreenFixture {};

TEST_F(GameScreenTapWalk, EveryDialogOpensAndClosesFromItsButtons) {
  prefs.SetString("pref.help_at_startup", "True");
  Open(StoryChapter(102));
  ASSERT_TRUE(Shown("HelpDialog1"));
  // Shown at the opening, page 1 moved after the other pages: the help button must still open it.
  std::vector<TapWalk::Step> steps = {{"HelpDialog1", "CloseButton", {}}, {nullptr, "GameHelpButton", {"HelpDialog1"}}};
  // The shared steps begin inside HelpDialog1, which the two steps above leave open, and end with
  // no dialog showing.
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
  std::vector<std::string> dialogs = TapWalk::SettingsCopyDialogs();
  // No step expects LooseDialog or WinDialog1; listing them makes the walk fail if either shows
  // up.
  dialogs.insert(dialogs.end(), {"CardDialog", "QuitDialog", "LooseDialog", "WinDialog1"});
  TapWalk::Walk(driver, Find("GameScene"), steps, dialogs);
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "False") << "read to the end";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

class MenuScreenTapWalk : public ::testing::Test, public MenuScreenFixture {};

TEST_F(MenuScreenTapWalk, EveryDialogOfTheSettingsOpensAndClosesFromItsButtons) {
  // The first shared step taps inside HelpDialog1, so this must be set before the screen opens.
  prefs.SetString("pref.help_at_startup", "True");
  Open();
  TapWalk::Walk(driver, driver.Find("MenuScreen"), TapWalk::SettingsCopy(), TapWalk::SettingsCopyDialogs());
  EXPECT_EQ(prefs.GetString("pref.help_at_startup"), "False");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
