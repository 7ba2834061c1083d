// The chapter map driven headless: pages built from the story and the saved progress, paging,
// starting a chapter, the Escape key and a scene that lacks one of the objects the map needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "MenuScreenFixture.h"
#include "app/LevelData.h"
#include "commons/animations/TiltAnimator.h"
#include "commons/ui/ColorHelper.h"
#include "dialogs/SettingsButton.h"
#include "platform/core/Image.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/SceneFile.h"
#include "platform/media/SoundSource.h"
#include "screens/OpeningContent.h"
#include "services/SoundAudio.h"

using Platform::SceneObject;

namespace {

// Pages count from 0 in story order, while the save keys carry the chapter's own number: in the
// shipped story page 1 is chapter 101, saved as save.level_101. A test sets its prefs before Open,
// since the map reads them while it is being built.
class MenuScreenTest : public ::testing::Test, public MenuScreenFixture {
 protected:
  // A page counts as locked when no Button is found under it, so an unlocked page must keep its
  // start button. The argument true takes in inactive objects: without it the pages that are not
  // on view would look locked.
  bool IsLockedPage(int p) { return Page(p).GetComponentInChildren<Platform::Button>(true) == nullptr; }
  // The path of the sprite, or "(none)" where the image has none, so a missing picture fails a
  // comparison with a readable text instead of following a null pointer.
  std::string SpriteIn(int p, const char* prefix) {
    const auto& sprite = InPage(p, prefix).GetComponent<Platform::Image>()->sprite;
    return sprite ? sprite->Path() : "(none)";
  }
  // Error lines of the map's own notifications.
  std::vector<std::string> MenuErrors() {
    // The errors collected may hold lines from elsewhere too. Those that begin with MenuScene are
    // kept, in the order they came.
    std::vector<std::string> own;
    for (const std::string& line : errors)
      if (line.starts_with("MenuScene")) own.push_back(line);
    return own;
  }
};

TEST_F(MenuScreenTest, OpensOnTheFirstPageWithOnePagePerChapterOfTheShippedStory) {
  Open();

  // Fresh progress: the tutorial's 2 and chapter 101's 8 give 1 + 3 coins.
  EXPECT_EQ(driver.Find("AchiementCountText style=body2_large").GetComponent<Platform::TextLabel>()->Text(), "4");
  const std::vector<std::shared_ptr<ChapterData>> chapters = Main::Instance().GetAllChapters();
  ASSERT_EQ(PageCount(), static_cast<int>(chapters.size()));
  SceneObject* pages = Page(0).Parent();
  for (int p = 0; p < PageCount(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Page(p).Name(), "Level" + std::to_string(p));
    EXPECT_EQ(Page(p).Parent(), pages);
    // Both sides are shared pointers, so this compares addresses: a page holding an equal copy of
    // the record would fail.
    EXPECT_EQ(Menu().levels[p].chapter, chapters[p]) << "the story's own record";
    // The 4 is the coin total checked above. A chapter that asks for exactly 4 is open, one that
    // asks for 5 is locked.
    EXPECT_EQ(IsLockedPage(p), chapters[p]->require > 4);
  }
  EXPECT_EQ(ActivePages(), std::vector<int>{0});
  EXPECT_EQ(Menu().index, 0);
  EXPECT_FALSE(Interactable("PrevButton"));
  EXPECT_TRUE(Interactable("NextButton"));
  EXPECT_EQ(runtime.ActiveScene().Find("UnlockedPrefab"), nullptr) << "templates are hidden";
  EXPECT_EQ(runtime.ActiveScene().Find("LockedPrefab"), nullptr);
  EXPECT_EQ(runtime.GetDevice().TargetFrameRate(), 30);
  EXPECT_EQ(runtime.GetDevice().VSync(), 1);

  // Chapter 102 asks for 10 coins.
  EXPECT_EQ(TextIn(2, "LockedValueText"), "10");
  // One mark per page, "o" for the page's own place and "-" for the others, so the length of this
  // string also fixes the number of chapters in the shipped story. A chapter added there has to be
  // added here.
  EXPECT_EQ(DotsIn(0), "o--------------");
}

TEST_F(MenuScreenTest, ThePictureDecodedBeforeTheWindowOpensIsTheFirstPagesWallpaper) {
  Open();
  // The whole list is compared: exactly one picture is read ahead, and it is the one the first
  // page really shows. Reading another would leave the page's own wallpaper still to be decoded.
  EXPECT_EQ(OpeningPictures("Menu"), std::vector<std::string>{SpriteIn(0, "WallpaperImage")});
}

TEST_F(MenuScreenTest, AnUnlockedPageShowsTheBestTileItsPicturesAndTheChapterColour) {
  Open();

  EXPECT_EQ(TextIn(1, "ObjectiveValueText"), "8 / 128");
  EXPECT_EQ(SpriteIn(1, "TileImage"), "Levels/f40/0008");
  EXPECT_EQ(SpriteIn(1, "WallpaperImage"), "Levels/f40/wallpaper");
  // The expected colour is worked out from the chapter's own data file, so the test follows a
  // change of the colour there. Only red, green and blue are compared below, which leaves the
  // images free to have another alpha.
  const Platform::Color colour =
      Commons::UI::ColorHelper::HEXToRGB(Platform::RecordMapper::LoadResource<LevelData>("Levels/f40/data").color);
  for (const char* map : {"Map0", "Map1"}) {
    const Platform::Color c = InPage(1, map).GetComponent<Platform::Image>()->color;
    EXPECT_EQ(c.r, colour.r);
    EXPECT_EQ(c.g, colour.g);
    EXPECT_EQ(c.b, colour.b);
  }
  auto* tilt = InPage(1, "StartButton").GetComponent<Commons::Animations::TiltAnimator>();
  ASSERT_NE(tilt, nullptr);
  EXPECT_FLOAT_EQ(tilt->ScaleMax, 1.1f);
  // The name labels carry the chapter's and the act's translation keys (English here).
  EXPECT_EQ(TextIn(1, "ChapterNameText"), "Sunrise Meadow");
  EXPECT_EQ(TextIn(1, "ActNameText"), "The Tile Road");
}

TEST_F(MenuScreenTest, ALockedPageNamesItsChapterOverADimmedPreview) {
  Open();

  // Page 3 is chapter 103, out of reach of the 4 coins of a fresh start.
  ASSERT_TRUE(IsLockedPage(3));
  EXPECT_EQ(TextIn(3, "ChapterNameText"), "Lantern Market");
  EXPECT_EQ(TextIn(3, "ActNameText"), "The Tile Road");
  EXPECT_EQ(TextIn(3, "LockedValueText"), "17");
  // The story's last page, its endless chapter, says so where the others name their act.
  const int last = PageCount() - 1;
  // An ASSERT, since the "Endless" expected below only makes sense if the last chapter is the
  // unlimited one.
  ASSERT_TRUE(Menu().levels[static_cast<std::size_t>(last)].chapter->unlimited);
  EXPECT_EQ(TextIn(last, "ChapterNameText"), "Starry Night");
  EXPECT_EQ(TextIn(last, "ActNameText"), "Endless");
  EXPECT_EQ(SpriteIn(3, "PreviewWallpaper"), "Levels/f42/wallpaper");
  EXPECT_EQ(SpriteIn(3, "PreviewImage"), "Levels/f42/0000");
  for (const char* dimmed : {"PreviewWallpaper", "PreviewImage"}) {
    const Platform::Color c = InPage(3, dimmed).GetComponent<Platform::Image>()->color;
    // The largest of the three channels is below 0.7, so all three are. An image left at full
    // white, 1.0, would fail.
    EXPECT_LT(std::max({c.r, c.g, c.b}), 0.7f) << dimmed;
  }
}

// Neither 0, 100 nor -8 is a power of two from 2 upwards, so each must read as 0, in the text as
// well as in the picture.
TEST_F(MenuScreenTest, ABestTileThatIsNoTileReadsAsNothingReached) {
  prefs.SetInt("save.level_1", 0);    // never played
  prefs.SetInt("save.level_2", 100);  // damaged: no tile has that value
  prefs.SetInt("save.level_3", -8);
  Open(Story({Chapter(1, 0), Chapter(2, 0, "Levels/f41"), Chapter(3, 0, "Levels/f42")}));

  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(TextIn(p, "ObjectiveValueText"), "0 / 2048");
    // The picture's name is the tile value in four digits: 8 gives 0008, as on chapter 101's page,
    // and nothing reached gives 0000.
    EXPECT_EQ(SpriteIn(p, "TileImage"), Menu().levels[p].chapter->path + "/0000");
  }
  // A damaged value is passed over quietly: the map reports no error of its own for it.
  EXPECT_EQ(MenuErrors(), std::vector<std::string>{});
}

TEST_F(MenuScreenTest, AChapterOpensWhenTheCoinsReachItsRequirement) {
  // A best tile gives as many coins as the power of two it is: 8 is 2 x 2 x 2, so 3 coins. The
  // requirements 3, 4 and 2 that follow stand at, just above and just below that total.
  prefs.SetInt("save.level_1", 8);  // 3 coins
  Open(Story({Chapter(1, 0), Chapter(2, 3), Chapter(3, 4), Chapter(4, 2)}));

  EXPECT_EQ(Menu().state.coinsCount, 3);
  EXPECT_FALSE(IsLockedPage(1)) << "require 3 with 3 coins";
  EXPECT_TRUE(IsLockedPage(2)) << "require 4 with 3 coins";
  EXPECT_EQ(TextIn(2, "LockedValueText"), "4");
  // This chapter comes after a locked one and is open all the same: each is judged by its own
  // requirement, not by whether the chapter before it is open.
  EXPECT_FALSE(IsLockedPage(3)) << "require 2 with 3 coins";
}

TEST_F(MenuScreenTest, WithTheFirstChapterLockedNoPageShowsUntilNext) {
  // The first chapter asks for 5 coins, which this story's progress does not give, so the page the
  // map would open on is locked.
  Open(Story({Chapter(1, 5), Chapter(2, 0)}));

  EXPECT_TRUE(IsLockedPage(0));
  // The index still stands on page 0 although nothing is shown, which is why a single Next below
  // leads to page 1 and not to page 0.
  EXPECT_TRUE(ActivePages().empty());
  driver.Click("NextButton");
  EXPECT_EQ(ActivePages(), std::vector<int>{1});
  EXPECT_FALSE(Interactable("NextButton"));
  driver.Click("PrevButton");
  // A locked first page is left out at the opening only. Paging back to it shows it like any
  // other.
  EXPECT_EQ(ActivePages(), std::vector<int>{0}) << "stepping back shows the locked page";
}

TEST_F(MenuScreenTest, WithASingleChapterTheButtonsDoNotMove) {
  Open(Story({Chapter(1, 0)}));

  // The one page is both the first and the last, so both ends apply at once and neither button can
  // be pressed.
  EXPECT_FALSE(Interactable("PrevButton"));
  EXPECT_FALSE(Interactable("NextButton"));
  EXPECT_EQ(Menu().index, 0);
  EXPECT_EQ(ActivePages(), std::vector<int>{0});
  EXPECT_EQ(DotsIn(0), "o");
}

TEST_F(MenuScreenTest, SteppingThroughThePagesUpdatesTheButtons) {
  Open(Story({Chapter(1, 0), Chapter(2, 0), Chapter(3, 0)}));

  struct Step {
    const char* click;
    int page;
    bool prev, next;
  };
  // The walk goes 0, 1, 2, 1, 0, 1. The middle page is entered from both sides, and each end is
  // left again, so a button that was switched off there must come back on.
  const Step steps[] = {
      {"NextButton", 1, true, true},  {"NextButton", 2, true, false}, {"PrevButton", 1, true, true},
      {"PrevButton", 0, false, true}, {"NextButton", 1, true, true},
  };
  for (const Step& step : steps) {
    driver.Click(step.click);
    // Placed after the click, so the trace names the step in the checks below it but not in a
    // failure of the click itself.
    SCOPED_TRACE(std::string(step.click) + " to page " + std::to_string(step.page));
    EXPECT_EQ(Menu().index, step.page);
    EXPECT_EQ(ActivePages(), std::vector<int>{step.page});
    EXPECT_EQ(Interactable("PrevButton"), step.prev);
    EXPECT_EQ(Interactable("NextButton"), step.next);
  }
  // Called past the ends (the buttons refuse the pointer there) nothing moves.
  Menu().NextAction();
  // The walk ended on page 1, so the first of the two calls reaches page 2, the last, and this one
  // has to do nothing.
  Menu().NextAction();
  EXPECT_EQ(Menu().index, 2);
  EXPECT_EQ(ActivePages(), std::vector<int>{2});
  // Only two steps lead back from page 2 to page 0; the other two calls must leave the index at 0
  // and not take it to -1.
  for (int i = 0; i < 4; ++i) Menu().PrevAction();
  EXPECT_EQ(Menu().index, 0);
  EXPECT_EQ(ActivePages(), std::vector<int>{0});
}

TEST_F(MenuScreenTest, EveryPageMarksItsOwnPositionAmongFive) {
  // Chapters 2 and 4 ask for 99 coins and are locked, so the test also covers the position marks
  // on locked pages, which are built from another template.
  Open(Story({Chapter(1, 0), Chapter(2, 99), Chapter(3, 0), Chapter(4, 99), Chapter(5, 0)}));

  const char* expected[] = {"o----", "-o---", "--o--", "---o-", "----o"};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(DotsIn(p), expected[p]) << "page " << p;
}

TEST_F(MenuScreenTest, StartingAChapterSetsItAsTheCurrentOneAndLoadsTheGame) {
  Open();
  driver.Click("NextButton");
  // Fetched before the click, while the map is still open, to be compared with what the game is
  // given once the scene has changed.
  const std::shared_ptr<ChapterData> second = Main::Instance().GetAllChapters()[1];

  // Unlocked pages each have a StartButton, so the full path of page 1's own button is used to
  // press the right one.
  driver.Click(InPage(1, "StartButton").Path());

  EXPECT_EQ(Globals::LEVEL, second) << "the story's own record, not a copy";
  EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
  // The folder of the saved settings has no entry at all, so neither paging nor starting a chapter
  // wrote a file.
  EXPECT_TRUE(std::filesystem::is_empty(prefsFolder.Path())) << "the map saves nothing";
}

TEST_F(MenuScreenTest, TheMapIsBuiltFromTheProgressAtOpening) {
  Open(Story({Chapter(1, 0), Chapter(2, 5)}));
  ASSERT_TRUE(IsLockedPage(1));

  // 32 is 2 to the power of 5, so 5 coins: exactly what chapter 2 asks for. The frames that follow
  // give an open map the chance to react, which it must not do.
  prefs.SetInt("save.level_1", 32);  // 5 coins, as if won on the game screen
  driver.StepFrames(3);
  EXPECT_TRUE(IsLockedPage(1)) << "nothing changes while the map is open";
  EXPECT_EQ(TextIn(0, "ObjectiveValueText"), "0 / 2048");

  // Leaves the first page before the reload. Otherwise finding page 0 active afterwards would not
  // show that the new opening chose it.
  driver.Click("NextButton");
  runtime.LoadScene("Menu");
  driver.StepFrame();
  EXPECT_FALSE(IsLockedPage(1));
  EXPECT_EQ(TextIn(0, "ObjectiveValueText"), "32 / 2048");
  EXPECT_EQ(ActivePages(), std::vector<int>{0}) << "a new opening starts on the first page";
  EXPECT_EQ(driver.Find("AchiementCountText style=body2_large").GetComponent<Platform::TextLabel>()->Text(), "5");
}

TEST_F(MenuScreenTest, TheMapOpensOnThePageOfTheChapterLastPlayedWithItsWallpaperReadAhead) {
  // The value is the chapter's number, not its page: 101 is the second chapter of the story, so
  // the map opens on page 1.
  prefs.SetInt("save.last_played", 101);
  Open();
  EXPECT_EQ(Menu().index, 1);
  EXPECT_EQ(ActivePages(), std::vector<int>{1});
  EXPECT_TRUE(Interactable("PrevButton"));
  EXPECT_TRUE(Interactable("NextButton"));
  EXPECT_EQ(OpeningPictures("Menu"), std::vector<std::string>{SpriteIn(1, "WallpaperImage")});
  driver.Click("PrevButton");
  EXPECT_EQ(ActivePages(), std::vector<int>{0});
  EXPECT_FALSE(Interactable("PrevButton"));

  // The last of the story: no page after it. One that is locked (a damaged save) gives the first.
  struct Case {
    int lastPlayed, page;
    bool prev, next;
  };
  // The numbers are last played, page, previous, next. Chapter 3 is the last of three, so page 2
  // has no Next. Chapter 2 asks for 99 coins and is locked, and 999 is not in the story: both give
  // page 0.
  for (const Case& c : {Case{3, 2, true, false}, Case{2, 0, false, true}, Case{999, 0, false, true}}) {
    SCOPED_TRACE(c.lastPlayed);
    // Has to be set before Open, which picks the page. Each round opens a fresh map on top of the
    // prefs left by the round before, so the value is written anew every time.
    prefs.SetInt("save.last_played", c.lastPlayed);
    Open(Story({Chapter(1, 0), Chapter(2, 99), Chapter(3, 0)}));
    EXPECT_EQ(Menu().index, c.page);
    EXPECT_EQ(ActivePages(), std::vector<int>{c.page});
    EXPECT_EQ(Interactable("PrevButton"), c.prev);
    EXPECT_EQ(Interactable("NextButton"), c.next);
  }
}

TEST_F(MenuScreenTest, TheScreenGetsItsSoundsTheSettingsButtonAndAFadingShade) {
  prefs.SetString("app.settings_sound", "False");
  Open();

  SceneObject& screen = driver.Find("MenuScreen");
  auto* source = screen.GetComponent<Platform::SoundSource>();
  auto* audio = screen.GetComponent<SoundAudio>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(audio, nullptr);
  // The audio plays through the very source that is muted below. With a source of its own, the
  // sound setting would not silence it.
  EXPECT_EQ(audio->Source, source);
  EXPECT_TRUE(audio->PlayIntroAtStartup);
  EXPECT_TRUE(source->Mute()) << "sound switched off";

  // The object's full name goes on with a style after SettingsButton. FindChild finds it without
  // that, whereas driver.Find is given names in full.
  auto* settings = Commons::SceneObjectExtensions::FindChild(screen, "SettingsButton").GetComponent<SettingsButton>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->TranslateTarget, &driver.Find("UICanvas"));
  EXPECT_EQ(settings->SoundAudioSource, source);
  // Checked before the click, so the dialog found afterwards is known to come from the click.
  EXPECT_EQ(runtime.ActiveScene().Find("SettingsDialog"), nullptr);
  driver.Click(Commons::SceneObjectExtensions::FindChild(screen, "SettingsButton").Path());
  EXPECT_NE(runtime.ActiveScene().Find("UICanvas/SettingsPrefab/SettingsDialog"), nullptr) << "opens over the map";

  ASSERT_NE(runtime.ActiveScene().Find("UICanvas/shade"), nullptr);
  // A later sibling is drawn over an earlier one, so the shade needs the higher index to cover the
  // screen. It is looked for before any time is stepped, as it is gone 0.6 seconds later.
  EXPECT_GT(driver.Find("UICanvas/shade").SiblingIndex(), screen.SiblingIndex()) << "drawn over the screen";
  driver.StepSeconds(0.6f);
  EXPECT_EQ(runtime.ActiveScene().Find("UICanvas/shade"), nullptr) << "the shade fades out and goes";
}

TEST_F(MenuScreenTest, ButtonsKeepTheirCapitalsThroughAChangeOfLanguage) {
  prefs.SetString("pref.help_at_startup", "False");
  Open();
  SceneObject& screen = driver.Find("MenuScreen");
  // Looks the label up again at each call and reads its text at that moment, so the same check
  // serves before and after the change of language.
  const auto play = [&] {
    return Commons::SceneObjectExtensions::FindChild(InPage(0, "StartButton"), "Label")
        .GetComponent<Platform::TextLabel>()
        ->Text();
  };
  EXPECT_EQ(play(), "PLAY");

  using Commons::SceneObjectExtensions;
  driver.Click(SceneObjectExtensions::FindChild(screen, "SettingsButton").Path());
  driver.Click(
      SceneObjectExtensions::FindChild(driver.Find("UICanvas/SettingsPrefab/SettingsDialog"), "LanguageButton").Path());
  // The entries of the language dialog are named by language code. The choice acts at once: the
  // label is checked on the next line, with the dialog still open.
  driver.Click(SceneObjectExtensions::FindChild(driver.Find("UICanvas/SettingsPrefab/LanguageDialog"), "tr").Path());
  EXPECT_EQ(play(), "OYNA");

  // A dialog shown later is translated before it is styled, so its buttons are in capitals too,
  // by the rules of the new language.
  driver.Click(
      SceneObjectExtensions::FindChild(driver.Find("UICanvas/SettingsPrefab/LanguageDialog"), "OkButton").Path());
  driver.Click(SceneObjectExtensions::FindChild(screen, "SettingsButton").Path());
  SceneObject& language =
      SceneObjectExtensions::FindChild(driver.Find("UICanvas/SettingsPrefab/SettingsDialog"), "LanguageButton");
  // Turkish capitals turn i into the dotted İ. Capitals made by English rules would give "DIL" and
  // fail here.
  EXPECT_EQ(SceneObjectExtensions::FindChild(language, "Label").GetComponent<Platform::TextLabel>()->Text(), "DİL");
}

// Pages other than the first are built when first shown: shown after a change of language, they
// speak the new one, their buttons in its capitals.
TEST_F(MenuScreenTest, APageFirstShownAfterAChangeOfLanguageSpeaksTheNewOne) {
  Open();
  using Commons::SceneObjectExtensions;
  driver.Click(SceneObjectExtensions::FindChild(driver.Find("MenuScreen"), "SettingsButton").Path());
  driver.Click(
      SceneObjectExtensions::FindChild(driver.Find("UICanvas/SettingsPrefab/SettingsDialog"), "LanguageButton").Path());
  driver.Click(SceneObjectExtensions::FindChild(driver.Find("UICanvas/SettingsPrefab/LanguageDialog"), "tr").Path());
  driver.Click(
      SceneObjectExtensions::FindChild(driver.Find("UICanvas/SettingsPrefab/LanguageDialog"), "OkButton").Path());
  // The expected texts come from the Turkish locale file itself, so a reworded translation does
  // not break the test. A key that is missing there makes at() throw, which fails the test too.
  const auto turkish = Platform::RecordMapper::LoadTree("i18n/locale-tr");
  const auto tr = [&](const char* key) { return turkish.at(key).get<std::string>(); };

  driver.Click("NextButton");  // chapter 101, open
  EXPECT_EQ(TextIn(1, "ChapterNameText"), tr("CHAPTER_101"));
  // Written out rather than read with tr, because the button shows its translation in capitals.
  EXPECT_EQ(
      SceneObjectExtensions::FindChild(InPage(1, "StartButton"), "Label").GetComponent<Platform::TextLabel>()->Text(),
      "OYNA");
  driver.Click("NextButton");  // chapter 102, locked
  EXPECT_EQ(TextIn(2, "ChapterNameText"), tr("CHAPTER_102"));
  EXPECT_EQ(TextIn(2, "HintText"), tr("MAP_LOCKED_HINT"));
}

TEST_F(MenuScreenTest, EscapeQuitsOnTheDesktopAndGoesToTheBackgroundOnAndroid) {
  Open();
  driver.StepFrame();
  // The state before the key: opening the map and running a frame must not ask to quit, or the
  // check after Escape would prove nothing.
  EXPECT_FALSE(runtime.GetDevice().QuitRequested());
  driver.ReleaseKey(Platform::Key::Escape);
  driver.StepFrame();
  EXPECT_TRUE(runtime.GetDevice().QuitRequested());

  // The same map stays open and only the platform changes, so the key's effect has to be decided
  // when it is pressed, not when the map is built.
  runtime.GetDevice().SetPlatform(Platform::RuntimePlatform::Android);
  driver.ReleaseKey(Platform::Key::Escape);
  driver.StepFrame();
  // The count covers the whole test, so exactly 1 also shows that the Escape on the desktop did
  // not move the app to the background.
  EXPECT_EQ(runtime.GetDevice().MovedToBackCount(), 1);
}

// The shipped scene with one object taken out.
nlohmann::json MenuSceneWithout(const std::string& name) {
  // The file is only read. The object is taken out of the parsed copy in memory, so other tests
  // still find the scene whole.
  std::ifstream in(Platform::ResourceStore::DefaultRoot() / "Scenes" / "Menu.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str());
  bool removed = false;
  // A std::function, because a lambda held in an auto variable cannot call itself by name. It
  // removes each match at any depth, together with all that hangs below it.
  const std::function<void(nlohmann::json&)> prune = [&](nlohmann::json& node) {
    if (!node.contains("children")) return;
    auto& children = node["children"];
    // The loop header has no increment: erase already returns the element after the removed one,
    // and the other branch steps on itself. Advancing here as well would skip a sibling after each
    // removal.
    for (auto it = children.begin(); it != children.end();) {
      if (it->value("name", "") == name) {
        it = children.erase(it);
        removed = true;
      } else {
        prune(*it++);
      }
    }
  };
  // The root objects are searched but cannot be removed themselves, as only the children of a node
  // are compared with the name.
  for (auto& root : scene["objects"]) prune(root);
  // Without this, a renamed object would leave the scene whole, and the test would fail later for
  // a reason that is hard to see.
  if (!removed) throw std::runtime_error("no " + name + " in the Menu scene");
  return scene;
}

TEST_F(MenuScreenTest, AMissingTemplateStopsTheStartUpAndNamesIt) {
  const nlohmann::json file = MenuSceneWithout("LockedPrefab");
  // Built by hand and not through Open, since the scene must come from the altered tree. The
  // start-up runs in the frame stepped below, and its failure is collected as an error line.
  auto scene = std::make_unique<Platform::Scene>("Menu");
  for (const auto& root : file["objects"])
    scene->AddRoot(Platform::SceneFile::BuildObject(root, "Menu without LockedPrefab"));
  runtime.SetScene(std::move(scene));
  driver.StepFrame();

  const std::vector<std::string> failures = MenuErrors();
  // An ASSERT, because the next line reads the first entry. It also demands a single report: the
  // start-up stops at the first missing object instead of failing again at later steps.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("LockedPrefab"), std::string::npos) << failures[0];
  EXPECT_EQ(PageCount(), 0);
  EXPECT_EQ(runtime.ActiveScene().Find("UICanvas/shade"), nullptr);
  // No pages, no shade and no sound source: the steps after the failing one did not run. The coin
  // total below was written before it.
  EXPECT_EQ(driver.Find("MenuScreen").GetComponent<Platform::SoundSource>(), nullptr);
  EXPECT_EQ(driver.Find("AchiementCountText style=body2_large").GetComponent<Platform::TextLabel>()->Text(), "4")
      << "the steps before the failing one ran";
}

}  // namespace

namespace {

// Played by ear: the keyboard's Play names its chapter, and each page that Next or Previous shows
// is said, with its place among the pages and what it shows.
class MenuScreenSpeech : public ::testing::Test, public MenuScreenFixture {
 protected:
  // Only the latest live announcement is returned, so a test reads it straight after the key that
  // caused it.
  std::string Said() { return runtime.GetDevice().LastSpoken(Platform::Speech::Live); }
  std::string Focused() {
    // Nothing may have the focus, as before the first Tab; the empty name then matches no prefix
    // that the tests look for.
    const Platform::Component* control = driver.Focus().Focused();
    return control ? control->Object().Name() : "";
  }
  void Key(Platform::Key key) {
    // The frame lets the screen deal with the key, so that focus and speech are up to date when
    // the caller looks at them.
    driver.ReleaseKey(key);
    driver.StepFrame();
  }
  // Presses Tab at least once, even if the control already has the focus, and gives up after 12.
  // FAIL returns from this helper only: the calling test is marked as failed but goes on.
  void TabTo(const std::string& prefix) {
    for (int i = 0; i < 12; ++i) {
      Key(Platform::Key::Tab);
      if (Focused().starts_with(prefix)) return;
    }
    FAIL() << "Tab never reached " << prefix;
  }
};

TEST_F(MenuScreenSpeech, PlaySaysItsChapterAndEachPageShownIsSaid) {
  Open();
  // Taken from the map, so a story that grows does not change the sentences expected below.
  const std::string count = std::to_string(PageCount());
  TabTo("StartButton");
  // The spoken number is the page's place counted from 1, not the chapter's own number: chapter
  // 101 is said as chapter 2 further down.
  EXPECT_EQ(Said(), "Play chapter 1, First Steps");

  TabTo("NextButton");
  Key(Platform::Key::Enter);
  EXPECT_EQ(Said(), "Chapter 2 of " + count + ". The Tile Road. Sunrise Meadow. Best tile. " +
                        TextIn(1, "ObjectiveValueText") + ".");
  // The focus moves on to the start button of the page now shown, so the same name speaks of
  // another chapter than before.
  TabTo("StartButton");
  EXPECT_EQ(Said(), "Play chapter 2, Sunrise Meadow");

  TabTo("NextButton");
  Key(Platform::Key::Enter);  // chapter 102, out of reach
  // A locked page says the coins it needs and the hint where an open one says its best tile. The
  // number is read from the label, so speech and picture must agree.
  EXPECT_EQ(Said(), "Chapter 3 of " + count + ". The Tile Road. Coral Bay. Coins needed. " +
                        TextIn(2, "LockedValueText") + ". Earn coins with your best tiles to open this chapter.");
  TabTo("PrevButton");
  Key(Platform::Key::Enter);
  // Only the beginning is compared: it shows that stepping back is announced too, and the full
  // sentence was checked on the way there.
  EXPECT_TRUE(Said().starts_with("Chapter 2 of " + count + ". ")) << Said();
}

TEST_F(MenuScreenSpeech, WhatThePageSaysIsInThePlayersLanguage) {
  // Set before Open, so the map is built in German from the start, without a change of language
  // while it is open.
  prefs.SetString("app.settings_lang", "de");
  Open();
  TabTo("StartButton");
  EXPECT_EQ(Said(), "Kapitel 1 spielen, Erste Schritte");
  TabTo("NextButton");
  Key(Platform::Key::Enter);
  // Stops before the number of pages, so the check does not depend on the length of the story.
  EXPECT_TRUE(Said().starts_with("Kapitel 2 von ")) << Said();
}

}  // namespace
