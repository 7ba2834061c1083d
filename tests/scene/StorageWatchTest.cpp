// What the storage of the preferences shows on the screens: the notice while progress cannot be
// kept, and what another instance of the game saved, taken up without opening the game again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameScreenFixture.h"
#include "MenuScreenFixture.h"
#include "commons/SceneObjectExtensions.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/TextLabel.h"
#include "platform/media/SoundSource.h"

namespace {

// The notice's text when it is shown on the screen, "" when it is not.
std::string NoticeOn(ShippedScene& screen) {
  for (std::size_t i = 0; i < screen.runtime.ActiveScene().RootCount(); ++i) {
    Platform::SceneObject& root = screen.runtime.ActiveScene().Root(i);
    for (auto* label : root.GetComponentsInChildren<Platform::TextLabel>(false))
      if (label->Object().Name().find("i18n=STORAGE_NOTICE") != std::string::npos) return label->Text();
  }
  return "";
}

// A folder standing where the file must go: no save can replace it, even for root.
void BlockStorage(ShippedScene& screen) { screen.prefsFolder.Write("prefs.json/inside", "x"); }
void FreeStorage(ShippedScene& screen) { std::filesystem::remove_all(screen.prefsFolder.Path() / "prefs.json"); }

class StorageWatchMenu : public ::testing::Test, public MenuScreenFixture {};
class StorageWatchGame : public ::testing::Test, public GameScreenFixture {};

TEST_F(StorageWatchMenu, TheNoticeShowsWhileSavesFailInThePlayersLanguageAndGoesOnceOneSucceeds) {
  prefs.SetString("app.settings_lang", "de");
  Open();
  EXPECT_EQ(NoticeOn(*this), "");
  BlockStorage(*this);
  prefs.SetString("app.settings_sound", "False");
  EXPECT_FALSE(prefs.Save());
  driver.StepFrame();
  EXPECT_EQ(NoticeOn(*this), "Dein Fortschritt kann auf diesem Gerät gerade nicht gespeichert werden.");
  errors.clear();  // the failed save's one line

  FreeStorage(*this);
  EXPECT_TRUE(prefs.Save());
  driver.StepFrame();
  EXPECT_EQ(NoticeOn(*this), "");
}

TEST_F(StorageWatchGame, TheNoticeShowsOnTheGameScreenTooAndLeavesTheBoardPlayable) {
  Open(StoryChapter(101));
  BlockStorage(*this);
  EXPECT_FALSE(prefs.Save());
  driver.StepFrame();
  EXPECT_EQ(NoticeOn(*this), "Your progress can't be kept on this device for now.");
  errors.clear();
  // Under the top bar, where it covers no tile and no button.
  Platform::SceneObject* notice = runtime.ActiveScene().Find("StorageNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Parent()->Name().rfind("TopBar", 0), 0u);
}

TEST_F(StorageWatchMenu, WhatAnotherInstanceSavedReachesTheMapItsSoundAndItsLanguage) {
  Open();
  const std::string coins =
      driver.Find("AchiementCountText style=body2_large").GetComponent<Platform::TextLabel>()->Text();
  {
    Platform::PreferenceStore other(prefsFolder.Path());
    other.SetInt("save.level_101", 64);  // 6 coins where 8 gave 3
    other.SetString("app.settings_sound", "False");
    other.SetString("app.settings_lang", "de");
    ASSERT_TRUE(other.Save());
  }
  prefs.Reload();  // as when the game comes back to the front
  driver.StepFrames(3);
  EXPECT_EQ(driver.Find("AchiementCountText style=body2_large").GetComponent<Platform::TextLabel>()->Text(),
            std::to_string(std::stoi(coins) + 3));
  EXPECT_TRUE(driver.Find("MenuScreen").GetComponent<Platform::SoundSource>()->Mute());
  EXPECT_EQ(Commons::SceneObjectExtensions::FindChild(driver.Find("MenuScreen"), "Label i18n=MAP_START")
                .GetComponent<Platform::TextLabel>()
                ->Text(),
            "SPIELEN");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StorageWatchGame, ABestTileRaisedByAnotherInstanceShowsInTheOpenCardCollection) {
  prefs.SetInt("save.level_101", 8);
  Open(StoryChapter(101));
  driver.Click(Commons::SceneObjectExtensions::FindChild(driver.Find("UICanvas"), "CardsButton").Path());
  driver.StepFrame();
  const auto count = [&] {
    return Commons::SceneObjectExtensions::FindChild(driver.Find("UICanvas"), "CountText")
        .GetComponent<Platform::TextLabel>()
        ->Text();
  };
  ASSERT_EQ(count(), "4 / 12");  // 0, 2, 4 and 8
  {
    Platform::PreferenceStore other(prefsFolder.Path());
    other.SetInt("save.level_101", 64);
    ASSERT_TRUE(other.Save());
  }
  prefs.Reload();
  driver.StepFrames(2);
  EXPECT_EQ(count(), "7 / 12");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
