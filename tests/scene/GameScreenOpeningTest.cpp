// The game screen's opening and its four drawing operations, on the real "Game" scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "app/PlayerPrefsHelper.h"
#include "commons/inputs/InputDetector.h"
#include "commons/ui/BringToFront.h"
#include "commons/ui/ColorHelper.h"
#include "dialogs/CardDialog.h"
#include "dialogs/LooseDialog.h"
#include "dialogs/QuitDialog.h"
#include "dialogs/WinDialog1.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/RecordMapper.h"
#include "screens/OpeningContent.h"
#include "support/ResourceCopy.h"
#include "support/ScopedGlobals.h"

using Platform::Key;
using ProjectTesselle::Movement;

namespace {

// Opens the game scene for a chosen chapter, steps frames, sends keys or clicks, and reads the
// resulting sprites, labels, flags and dialogs back from the scene. Most tests start with Open,
// which may be called again within one test; the two that care about the first frames set the
// chapter, load the scene and step by themselves. After that SetBoard puts a known position on the
// board, and Push or driver.Click acts on it. Error lines land in `errors`, where tests look for
// none or for exactly the one they provoke. Tests that change the resource files swap in their own
// store before opening, so that the screen reads from it.
class GameScreenOpening : public ::testing::Test, public GameScreenFixture {};

// A copy of the shipped resources with one file damaged, read by the game for the test's life.
struct DamagedResources {
  // The file is damaged before the store becomes current, so code that goes through the current
  // store cannot meet the intact file first.
  DamagedResources(const char* file, std::string_view text) {
    copy.Damage(file, text);
    scoped.Set(&Platform::ResourceStore::SetCurrent, &store);
  }
  // The order of these members matters: the store is built from the copy's path, so the copy comes
  // first. Destruction runs the other way, so `scoped` goes while the store it was given still
  // exists, and the store goes before the copy.
  TestSupport::ResourceCopy copy;
  Platform::ResourceStore store{copy.Path()};
  TestSupport::ScopedGlobals scoped;
};

TEST_F(GameScreenOpening, CellsStayEmptyUntilTheFirstDrawingOneFrameLater) {
  // The chapter must be in place before the scene loads. The steps are spelled out here because
  // the test needs to stop between the first and the second frame.
  Globals::LEVEL = StoryChapter(101);
  runtime.LoadScene("Game");
  driver.StepFrame();
  ASSERT_TRUE(errors.empty()) << errors.front();
  // The tiles have no picture after one frame, even where the game already has a value for the
  // cell.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(SpritePath(GameBoardView::TileName(y, x)), "") << GameBoardView::TileName(y, x);

  // The second frame makes the first drawing; from here on the pictures must agree with the
  // values.
  driver.StepFrame();
  int drawn = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const int value = Values()[y][x];
      const std::string name = GameBoardView::TileName(y, x);
      if (value == 0) {
        EXPECT_EQ(SpritePath(name), "") << name;
      } else {
        ++drawn;
        // The folder belongs to the chapter (101 uses f40) and the file name to the value, so a 2
        // shows "Levels/f40/0002".
        EXPECT_EQ(SpritePath(name), "Levels/f40/" + Globals::VALUES_TO_SPRITES.At(value)) << name;
      }
    }
  // A new game starts with two tiles. Without this count, a board still full of zeros would pass
  // the loop above.
  EXPECT_EQ(drawn, 2);
}

TEST_F(GameScreenOpening, ThePicturesDecodedBeforeTheWindowOpensAreTheBoardPanelAndWallpaperItShows) {
  // The screen opened on a chapter is the one the next run opens on by itself.
  Globals::LEVEL = StoryChapter(101);
  runtime.LoadScene("Game");
  driver.StepFrame();
  // Vectors compare in order, so the list must name the board frame, the panel and the wallpaper
  // in this sequence. The expected paths are read from the open screen, which keeps the test right
  // when the chapter's pictures change.
  EXPECT_EQ(OpeningPictures("Game"), (std::vector<std::string>{SpritePath("BoardFrame"), SpritePath("ObjectivePanel"),
                                                               SpritePath("WallpaperSprite")}));
}

TEST_F(GameScreenOpening, FirstDrawingShowsNoUndoAndTheStartingBestTile) {
  Open();
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Undo has nothing to take back before the first move, so the button is there but cannot be
  // pressed.
  EXPECT_FALSE(Interactable("UndoButton style=button_fab_primary"));
  EXPECT_TRUE(Shown("Badge0"));
  EXPECT_FALSE(Shown("Badge1"));
  // The highest value is taken from the board instead of being assumed. With a top of 2 the label
  // reads "2 / 128" and the preview is "Levels/f40/0002-preview".
  int top = 0;
  for (const auto& row : Values()) top = std::max({top, row[0], row[1], row[2], row[3]});
  EXPECT_EQ(Text("CompletionText"), std::to_string(top) + " / 128");
  EXPECT_EQ(SpritePath("CompletionPreviewImage"), "Levels/f40/" + Globals::VALUES_TO_SPRITES.At(top) + "-preview");
}

TEST_F(GameScreenOpening, LoadsTheChapterFolderStoresTheChapterAndAsksForTheBanner) {
  Open(StoryChapter(102));
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameScene& screen = Screen();

  // Chapter 102 appears in two forms: as part of a text key for the loaded level, and as a plain
  // number in the stored preference.
  EXPECT_EQ(screen.Loaded().levelId, "save.level_102");
  EXPECT_EQ(prefs.GetInt("save.last_played"), 102);
  EXPECT_EQ(runtime.GetDevice().TargetFrameRate(), 30);
  EXPECT_EQ(runtime.GetDevice().VSync(), 1);
  EXPECT_EQ(screen.Loaded().levelData.color, "D8F1F2");
  // With the theme in force here the background is the chapter's colour unchanged. NightTheme
  // multiplies it by a shade, which TheChosenThemeColoursTheControlsAtEveryOpening checks.
  const Platform::Color color = Commons::UI::ColorHelper::HEXToRGB("D8F1F2");
  const Platform::Color shown = DisplayOf("BackgroundSprite").color;
  EXPECT_FLOAT_EQ(shown.r, color.r);
  EXPECT_FLOAT_EQ(shown.g, color.g);
  EXPECT_FLOAT_EQ(shown.b, color.b);
  EXPECT_EQ(SpritePath("WallpaperSprite"), "Levels/f41/wallpaper");

  // The sizes are checked as well as the entries, because the loop below would not notice extra
  // sprites.
  ASSERT_EQ(screen.Loaded().TileSprites.Size(), 12u);
  ASSERT_EQ(screen.Loaded().PreviewSprites.Size(), 12u);
  for (const auto& [value, name] : Globals::VALUES_TO_SPRITES) {
    // An assertion and not an expectation, since the next line dereferences the result.
    ASSERT_TRUE(screen.Loaded().TileSprites.Get(value)) << value;
    EXPECT_EQ(screen.Loaded().TileSprites.Get(value)->Path(), "Levels/f41/" + name);
    ASSERT_TRUE(screen.Loaded().PreviewSprites.Get(value)) << value;
    EXPECT_EQ(screen.Loaded().PreviewSprites.Get(value)->Path(), "Levels/f41/" + name + "-preview");
  }
  // Asking for a value without a tile gives null, so a caller has to check before using the
  // sprite.
  EXPECT_EQ(screen.Loaded().TileSprites.Get(3), nullptr) << "no tile of that value";
  // rfind with position 0 matches only at the start of the line, so whatever follows "Bottom " is
  // left open.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("RequestBanner BannerView Bottom ", 0) == 0; }));
}

TEST_F(GameScreenOpening, ShowsTheChaptersGoalOrSaysThatTheChapterIsEndless) {
  struct Case {
    int chapter;
    const char* caption;
    const char* goal;
  };
  // An endless chapter changes both texts: the caption turns from "Goal" to "Endless", and the
  // number gives way to the infinity sign, U+221E.
  for (const Case& c : {Case{102, "Goal", "256"}, Case{105, "Endless", "\u221E"}, Case{203, "Goal", "1024"}}) {
    SCOPED_TRACE(c.chapter);
    Open(StoryChapter(c.chapter));
    // Looked up below "Objective", because the caption is wanted from that panel and not from
    // elsewhere in the scene.
    EXPECT_EQ(Commons::SceneObjectExtensions::FindChild(Find("Objective"), "GoalCaption")
                  .GetComponent<Platform::TextLabel>()
                  ->Text(),
              c.caption);
    EXPECT_EQ(Text("ObjectiveGoalText"), c.goal);
  }
}

TEST_F(GameScreenOpening, AttachesDialogsDetectorsAndHidesWhatWaitsForItsTurn) {
  Open();
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameScene& screen = Screen();

  EXPECT_NE(screen.Objects().QuitDialog->GetComponent<QuitDialog>(), nullptr);
  EXPECT_NE(screen.Objects().QuitDialog->GetComponent<Commons::UI::BringToFront>(), nullptr);
  EXPECT_NE(screen.Objects().LooseDialog->GetComponent<LooseDialog>(), nullptr);
  // Unlike the quit dialog, this one must not carry BringToFront.
  EXPECT_EQ(screen.Objects().LooseDialog->GetComponent<Commons::UI::BringToFront>(), nullptr);
  EXPECT_NE(screen.Objects().WinDialog1->GetComponent<WinDialog1>(), nullptr);
  // ActiveSelf reads the object's own flag, so each of these must be switched off itself and not
  // merely sit below a hidden parent.
  for (Platform::SceneObject* hidden : {screen.Objects().QuitDialog.Get(), screen.Objects().LooseDialog.Get(),
                                        screen.Objects().WinDialog1.Get(), screen.Objects().WinAnimation.Get(),
                                        screen.Objects().TileMoveTemplate.Get(), screen.Objects().BonusAnimation.Get()})
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
  // There is one such object per direction, and none of them may be visible before a move is
  // refused.
  for (Movement move : {Movement::Left, Movement::Right, Movement::Up, Movement::Down})
    EXPECT_FALSE(screen.Objects().GameWrong.at(move)->ActiveSelf()) << GameBoardView::MovementName(move);

  EXPECT_EQ(screen.CardDialog(), nullptr) << "copied when the cards button first shows it";

  // The number of detectors counts, not just their presence: a second attachment during the
  // opening would show up here as a third detector.
  EXPECT_EQ(Find("UIBoard").GetComponents<Commons::Inputs::InputDetector>().size(), 2u);
  EXPECT_EQ(Find("TouchBoard").GetComponents<Commons::Inputs::InputDetector>().size(), 1u);
  EXPECT_NE(screen.Sound(), nullptr);
  EXPECT_NE(screen.Ads(), nullptr);
}

TEST_F(GameScreenOpening, MarkersShowWhichDirectionsArePlayable) {
  Open();
  // Packed into the lower right corner: only Up and Left can move anything.
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 4}, {0, 0, 0, 8}, {2, 4, 8, 16}}});
  // In this board each row is pushed to the right and each column to the bottom, and no equal
  // tiles touch, so Right and Down change nothing. Left moves the 2 of the top row, and Up moves
  // the 2 in the lower left corner.
  ASSERT_EQ(Screen().Turn().Game().AvailableMoves.size(), 2u);
  // Each direction has two pictures, True and False. Both are checked, since a marker with both or
  // neither enabled would be ambiguous to the player.
  for (auto [direction, available] : {std::pair{"Left", true}, {"Right", false}, {"Up", true}, {"Down", false}}) {
    SCOPED_TRACE(direction);
    EXPECT_EQ(DisplayOf(std::string("Move ") + direction + "/True").enabled, available);
    EXPECT_EQ(DisplayOf(std::string("Move ") + direction + "/False").enabled, !available);
  }
}

TEST_F(GameScreenOpening, EmptyCellsShowNothingAndTheTopTileItsOwnPicture) {
  Open();
  // Cells are named row first, counted from 0, so the 2 in the third row and last column is "2x3".
  SetBoard({{{2048, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 0}}});
  EXPECT_EQ(SpritePath("0x0"), "Levels/f40/2048");
  EXPECT_EQ(SpritePath("2x3"), "Levels/f40/0002");
  EXPECT_EQ(SpritePath("0x1"), "");
  // The label does not stop at the chapter's goal: a tile of 2048 is shown as it is against 128.
  EXPECT_EQ(Text("CompletionText"), "2048 / 128");
  EXPECT_EQ(SpritePath("CompletionPreviewImage"), "Levels/f40/2048-preview");
}

TEST_F(GameScreenOpening, BestTileLabelNeverGoesDownAfterAnUndo) {
  Open();
  SetBoard({{{32, 32, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  EXPECT_EQ(Text("CompletionText"), "32 / 128");
  // The two 32s in the top row merge into a 64 in the corner, which raises the highest tile of
  // this game.
  Push(Key::Left);
  driver.StepFrame();
  ASSERT_EQ(Values()[0][0], 64);
  EXPECT_EQ(Text("CompletionText"), "64 / 128");
  EXPECT_TRUE(Interactable("UndoButton style=button_fab_primary"));
  // The badge follows the undo: Badge1 while one is available, Badge0 when there is none.
  EXPECT_TRUE(Shown("Badge1"));
  EXPECT_FALSE(Shown("Badge0"));

  driver.Click("UndoButton style=button_fab_primary");
  driver.StepFrame();
  ASSERT_EQ(Values()[0][0], 32);
  // The board is back to 32, but the label and its picture keep the 64 that was reached, so they
  // cannot be worked out from the current board alone.
  EXPECT_EQ(Text("CompletionText"), "64 / 128");
  EXPECT_EQ(SpritePath("CompletionPreviewImage"), "Levels/f40/0064-preview");
  // Only one step is kept: after this undo there is nothing further to take back.
  EXPECT_FALSE(Interactable("UndoButton style=button_fab_primary"));
}

TEST_F(GameScreenOpening, EscapeSendsTheGameToTheBackgroundOnAndroidAndQuitsElsewhere) {
  Open();
  runtime.GetDevice().SetPlatform(Platform::RuntimePlatform::Android);
  driver.StepFrames(3);
  Push(Key::Escape);
  // Both counters are looked at, because moving to the background must happen instead of quitting,
  // not in addition to it. The scene also stays, so the player returns to the same board.
  EXPECT_EQ(runtime.GetDevice().MovedToBackCount(), 1);
  EXPECT_FALSE(runtime.GetDevice().QuitRequested());
  EXPECT_EQ(runtime.ActiveScene().Name(), "Game");

  // The platform is changed on the open screen, so the choice has to be made at the key press and
  // not once at the opening.
  runtime.GetDevice().SetPlatform(Platform::RuntimePlatform::Desktop);
  Push(Key::Escape);
  EXPECT_TRUE(runtime.GetDevice().QuitRequested());
}

TEST_F(GameScreenOpening, WorldAndCanvasKeepOneScaleSoTheSwipeAreaCoversTheBoard) {
  // These sizes have the proportions 9:16, 9:20 and 3:4. The size is set before Open, so each
  // opening lays itself out for its own screen.
  for (auto [width, height] : {std::pair{540, 960}, {1080, 2400}, {1536, 2048}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    runtime.SetScreenSize(width, height);
    Open();
    const Platform::Rect area = Find("UIBoard").Rect()->ScreenRect();
    auto* camera = Find("Main Camera").GetComponent<Platform::Camera>();
    // The swipe area is on the canvas while the cells are in the world, so a cell's edge goes
    // through the camera into pixels before the two are compared. dx and dy are world units from
    // the cell's position: -0.9 and 0.9 give its upper left corner.
    const auto corner = [&](const char* cell, float dx, float dy) {
      Platform::Vec3 p = Find(cell).WorldPosition();
      return camera->WorldToScreenPoint({p.x + dx, p.y + dy, 0}, width, height);
    };
    // The outer edges of the corner cells lie inside the swipe area.
    const Platform::Vec3 topLeft = corner("0x0", -0.9f, 0.9f);
    const Platform::Vec3 bottomRight = corner("3x3", 0.9f, -0.9f);
    // Screen y grows upwards here, so the top of the area is area.y + area.height and the bottom
    // is area.y.
    EXPECT_GT(topLeft.x, area.x);
    EXPECT_LT(topLeft.y, area.y + area.height);
    EXPECT_LT(bottomRight.x, area.x + area.width);
    EXPECT_GT(bottomRight.y, area.y);
    // And the board fits the screen's width.
    EXPECT_GT(corner("0x0", -0.9f, 0).x, 0);
    EXPECT_LT(corner("3x3", 0.9f, 0).x, static_cast<float>(width));
    // The wallpaper covers the view.
    auto& wallpaper = DisplayOf("WallpaperSprite");
    const Platform::Vec3 scale = Find("WallpaperSprite").LocalScale();
    // orthographicSize is half the height of the view, so twice that is the whole height. The
    // width follows from the screen: at 1536x2048 it is 0.75 of the height.
    const float view = 2 * camera->orthographicSize;
    EXPECT_GE(wallpaper.SizeAtScale1().y * scale.y, view);
    EXPECT_GE(wallpaper.SizeAtScale1().x * scale.x, view * static_cast<float>(width) / static_cast<float>(height));
  }
}

TEST_F(GameScreenOpening, WithoutTheChapterDataTheScreenOpensOnAPlainBackgroundAndPlays) {
  // A story whose chapter names a folder that is not there (the root is rebuilt for each test).
  auto broken = StoryChapter(101);
  // The path is changed before Open, so the missing folder is met during the opening itself.
  broken->path = "Levels/none";
  Open(broken);
  // Exactly one line, naming the data file that could not be found; the gap must not set off
  // further errors.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("Levels/none/data"), std::string::npos) << errors.front();
  errors.clear();
  // The canvas and the swipe detectors are set up even so, which means the opening went on past
  // the failed load.
  EXPECT_NE(Screen().Objects().UICanvas, nullptr);
  EXPECT_FALSE(Find("UIBoard").GetComponents<Commons::Inputs::InputDetector>().empty());
}

// The label shows the highest tile of this game, not the stored best that the map calls "Best tile".
TEST_F(GameScreenOpening, TheObjectiveCaptionNamesTheHighestTileOfThisGameInEveryLanguage) {
  // Taken by value, because the loop resets Main, from which the list comes, while still going
  // through it.
  const auto languages = Main::Instance().Lang->Languages;
  ASSERT_FALSE(languages.empty());
  for (const auto& language : languages) {
    SCOPED_TRACE(language.code);
    // Main is discarded before the preference is written, so the next Open sets it up again with
    // this language.
    Main::ResetForTests();
    prefs.SetString("app.settings_lang", language.code);
    Open();
    const auto texts = Platform::RecordMapper::LoadTree("i18n/locale-" + language.code);
    const std::string caption = Commons::SceneObjectExtensions::FindChild(Find("Objective"), "Caption")
                                    .GetComponent<Platform::TextLabel>()
                                    ->Text();
    EXPECT_EQ(caption, texts.at("GAME_HIGHEST").get<std::string>());
    // This also demands that the two texts differ in each language; a translation using one
    // wording for both would fail here.
    EXPECT_NE(caption, texts.at("MAP_BEST").get<std::string>());
  }
}

// A theme chosen on the game screen recolours its controls at once; the next opening keeps them so,
// while the chapter keeps its own background.
TEST_F(GameScreenOpening, TheChosenThemeColoursTheControlsAtEveryOpening) {
  // The button is looked up at each call, because a second opening puts new objects in the scene
  // and a kept reference would be stale.
  const auto fabColour = [&] {
    return Find("QuitButton style=button_fab_primary").GetComponent<Platform::Image>()->color;
  };
  // Colours are compared with a tolerance of 0.01 a channel; alpha is left out.
  const auto same = [](Platform::Color a, Platform::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
  };
  Open(StoryChapter(103));
  driver.Click("SettingsButton style=button_fab_primary");
  ClickIn(Find("SettingsDialog"), "ThemeButton");
  ClickIn(Find("ThemeDialog"), "NightTheme");
  ClickIn(Find("ThemeDialog"), "OkButton");
  const Platform::Color night = Main::Instance().Theme->GetTheme("NightTheme")->Primary;
  ASSERT_TRUE(same(fabColour(), night)) << "switched at once";

  Open(StoryChapter(103));
  EXPECT_TRUE(same(fabColour(), night)) << "and at the next opening";
  const auto data = Platform::RecordMapper::LoadResource<LevelData>("Levels/f42/data");
  // The chapter's own colour, in the night's shade.
  const Platform::Color shade = Main::Instance().Theme->GetTheme("NightTheme")->Shade;
  const Platform::Color own = Commons::UI::ColorHelper::HEXToRGB(data.color);
  // The shade multiplies the chapter's colour channel by channel: a channel of 0.8 under a shade
  // of 0.5 would show as 0.4.
  EXPECT_TRUE(same(DisplayOf("BackgroundSprite").color, {own.r * shade.r, own.g * shade.g, own.b * shade.b, 1}));
}

// The house ads speak the language chosen on this screen, not the one they were loaded in.
TEST_F(GameScreenOpening, ALanguageChosenHereReloadsTheAdsInThatLanguage) {
  // Read anew at each call, since the text is replaced when the language changes.
  const auto bannerText = [&] { return Find("AdBanner").GetComponentInChildren<Platform::TextLabel>()->Text(); };
  const auto house = Platform::RecordMapper::LoadTree("Ads/house");
  Open(StoryChapter(103));
  driver.StepSeconds(0.2f);  // loaded
  ASSERT_EQ(bannerText(), house.at("banner").get<std::string>());
  driver.Click("SettingsButton style=button_fab_primary");
  ClickIn(Find("SettingsDialog"), "LanguageButton");
  ClickIn(Find("LanguageDialog"), "de");
  ClickIn(Find("LanguageDialog"), "OkButton");
  // The reload takes time, as the first load did, so the banner is read only after a short wait.
  driver.StepSeconds(0.2f);
  EXPECT_EQ(bannerText(), house.at("translations").at("de").at("banner").get<std::string>());
  EXPECT_TRUE(Find("AdBanner").Child(0).ActiveSelf()) << "shown again once loaded";
  // Two equal tiles make sure that Left changes the board; without a move the Undo button could
  // not be pressed.
  SetBoard({{{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepSeconds(0.5f);  // drawn and slid
  driver.Click("UndoButton style=button_fab_primary");
  EXPECT_EQ(Text("AdInterstitial/Text"), house.at("translations").at("de").at("text").get<std::string>());
}

TEST_F(GameScreenOpening, AnUndecodablePictureShowsNothingAndTheScreenStillWorks) {
  DamagedResources damaged("Levels/f40/0002.png", "not a picture");
  Open(StoryChapter(101));
  // One line in all, not one for each cell that wanted the picture.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("Levels/f40/0002"), std::string::npos) << errors[0];
  // The condition is an implication: a cell holding a 2 must show no picture, and cells with other
  // values pass whatever they show.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_TRUE(Values()[y][x] != 2 || SpritePath(GameBoardView::TileName(y, x)).empty())
          << GameBoardView::TileName(y, x);
  // A lone 4 away from the edge can move left, so CanUndo turns true only if the move was really
  // played.
  SetBoard({{{0, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  EXPECT_TRUE(Screen().Turn().Game().CanUndo) << "the screen plays";
}

// The browser fetches most chapters' pictures after the first frame: a chapter opened before they
// arrived shows its tiles, best-tile preview and wallpaper once they are there.
TEST_F(GameScreenOpening, PicturesThatArriveAfterTheOpeningAreShown) {
  TestSupport::ResourceCopy copy;
  const std::filesystem::path chapter = copy.Path() / "Levels/f40";
  // The folder lies inside the copy, so moving the pictures is a plain rename within one file
  // system.
  const std::filesystem::path aside = copy.Path() / "aside";
  std::filesystem::create_directory(aside);
  // Only the pictures are moved. The chapter's data stays, so the opening finds it and reports no
  // error.
  for (const auto& entry : std::filesystem::directory_iterator(chapter))
    if (entry.path().extension() == ".png") std::filesystem::rename(entry.path(), aside / entry.path().filename());
  Platform::ResourceStore store{copy.Path()};
  TestSupport::ScopedGlobals scoped;
  scoped.Set(&Platform::ResourceStore::SetCurrent, &store);

  Open(StoryChapter(101));
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Empty cells are skipped, so an empty string in the result means a tile whose picture is
  // missing, not a cell without a tile.
  const auto drawnTiles = [this] {
    std::vector<std::string> paths;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (Values()[y][x] != 0) paths.push_back(SpritePath(GameBoardView::TileName(y, x)));
    return paths;
  };
  EXPECT_EQ(drawnTiles(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(SpritePath("WallpaperSprite"), "");
  EXPECT_EQ(SpritePath("CompletionPreviewImage"), "");

  for (const auto& entry : std::filesystem::directory_iterator(aside))
    std::filesystem::rename(entry.path(), chapter / entry.path().filename());
  // The files are back on disk, but a frame alone must not pick them up.
  driver.StepFrame();
  EXPECT_EQ(SpritePath("WallpaperSprite"), "") << "not looked for again before the page says so";
  // This call is the signal: the next frame then fills in tiles, wallpaper and preview together.
  store.FilesArrived();
  driver.StepFrame();
  EXPECT_EQ(drawnTiles(), (std::vector<std::string>{"Levels/f40/0002", "Levels/f40/0002"}));
  EXPECT_EQ(SpritePath("WallpaperSprite"), Globals::LEVEL->Wallpaper());
  EXPECT_EQ(SpritePath("CompletionPreviewImage"), "Levels/f40/0002-preview");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The collection is copied at its first showing: a damaged template costs only the collection,
// refused at the press with a line naming it.
TEST_F(GameScreenOpening, ADamagedCardTemplateRefusesOnlyTheCollection) {
  // The text breaks off after a key, so it cannot be parsed as JSON.
  DamagedResources damaged("Prefabs/CardDialog.json", "{\"name\": ");
  Open(StoryChapter(101));
  // The opening stays silent, because the template is not read until the collection is first
  // shown.
  ASSERT_TRUE(errors.empty()) << errors.front();
  driver.Click("CardsButton style=button_fab_primary");
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("Prefabs/CardDialog"), std::string::npos) << errors[0];
  // A failed copy leaves the pointer null, the same state as before the press.
  EXPECT_EQ(Screen().CardDialog(), nullptr);
  SetBoard({{{0, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  EXPECT_TRUE(Screen().Turn().Game().CanUndo) << "the screen plays";
}

TEST_F(GameScreenOpening, HelpButtonOpensTheFirstHelpPageOfTheSettingsCopy) {
  Open();
  driver.StepFrame();
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(Shown("HelpDialog1"));
  // Every press shows page 1, however the pages were reordered by being shown before.
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE(press);
    driver.Click("GameHelpButton style=button_fab_primary");
    ASSERT_TRUE(errors.empty()) << errors.front();
    // A page left active would lie on the screen along with page 1, so the others are checked to
    // be hidden.
    for (const char* page : {"HelpDialog2", "HelpDialog3", "HelpDialog4"}) EXPECT_FALSE(Shown(page)) << page;
    ASSERT_TRUE(Shown("HelpDialog1"));
    // Page 2 is the last one shown when the help closes, so the next press fails if the button
    // merely brings back the latest page.
    ClickIn(Find("HelpDialog1"), "NextButton");
    ClickIn(Find("HelpDialog2"), "CloseButton");
  }
}

// The settings and help pages are copied at the first tap, not at the opening: shown in the frame
// of that tap, they wear the language and the theme the player chose before.
TEST_F(GameScreenOpening, DialogsCopiedAtTheFirstTapWearTheChosenLanguageAndTheme) {
  prefs.SetString(PlayerPrefsHelper::LANG, "fr");
  prefs.SetString(PlayerPrefsHelper::THEME, "NightTheme");
  const auto french = Platform::RecordMapper::LoadTree("i18n/locale-fr");
  struct Case {
    const char* button;
    const char* dialog;
    const char* title;
  };
  for (const Case& c : {Case{"SettingsButton style=button_fab_primary", "SettingsDialog", "SETTINGS_TITLE"},
                        Case{"GameHelpButton style=button_fab_primary", "HelpDialog1", "HELP_1_TITLE"}}) {
    SCOPED_TRACE(c.dialog);
    Open(StoryChapter(103));
    // Both dialogs come from this one copy, so each case opens the screen anew; otherwise the
    // second would find the copy made by the first.
    ASSERT_FALSE(Shown("UICanvas/SettingsPrefab")) << "not copied at the opening";
    driver.Click(c.button);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(Shown(c.dialog)) << "shown in the frame of the tap";
    Platform::SceneObject& dialog = Find(c.dialog);
    EXPECT_EQ(Commons::SceneObjectExtensions::FindChild(dialog, "Title").GetComponent<Platform::TextLabel>()->Text(),
              french.at(c.title).get<std::string>());
    // The panel takes the theme's Background colour, so a copy that had kept the template's own
    // colours would differ here.
    const Platform::Color panel =
        Commons::SceneObjectExtensions::FindChild(dialog, "Panel").GetComponent<Platform::Image>()->color;
    const Platform::Color night = Main::Instance().Theme->GetTheme("NightTheme")->Background;
    EXPECT_NEAR(panel.r, night.r, 0.01f);
    EXPECT_NEAR(panel.g, night.g, 0.01f);
    EXPECT_NEAR(panel.b, night.b, 0.01f);
  }
}

TEST_F(GameScreenOpening, CardsButtonOpensTheCollectionOfTheChapterBeingPlayed) {
  Open(StoryChapter(103));
  driver.Click("CardsButton style=button_fab_primary");
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameScene& screen = Screen();
  // Checked before the pointer is used below; it is null until the button has been pressed.
  ASSERT_NE(screen.CardDialog(), nullptr);
  EXPECT_TRUE(screen.CardDialog()->ActiveSelf());
  EXPECT_EQ(screen.CardDialog()->Parent(), &Find("UICanvas"));
  // Later siblings are drawn over earlier ones, so the place right after the quit dialog puts the
  // collection above it.
  EXPECT_EQ(screen.CardDialog()->SiblingIndex(), screen.Objects().QuitDialog->SiblingIndex() + 1)
      << "over the screen's own dialogs, under what the opening laid over the canvas";
  const auto& card = screen.CardDialog()->GetComponent<CardDialog>()->Card;
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->id, 103);
  EXPECT_EQ(card->path, "Levels/f42");
  EXPECT_EQ(card->objective, 0);
  EXPECT_TRUE(card->locked);
}

}  // namespace
