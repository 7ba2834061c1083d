// The game screen drawn headless on three phone shapes and a 3:4 tablet, in a light and a dark
// theme, in every shipped language: the board, the objective row and the top bar stay apart and on
// screen above the banner strip, every button is tall enough for a thumb, and every text of the
// screen and its three dialogs fits its box. TESSELLE_GAME_SHOTS names a folder to write the
// pictures to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFitCheck.h"
#include "GameScreenFixture.h"
#include "HeadlessWindow.h"
#include "commons/ui/IStyleProvider.h"
#include "commons/ui/Language.h"
#include "commons/ui/TranslateUIProvider.h"
#include "platform/core/Camera.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"

using Platform::Rect;
using Platform::SceneObject;

namespace {

struct Shape {
  int width, height;
};

class GameScreenLook : public ::testing::TestWithParam<Shape>, public GameScreenFixture {
 protected:
  GameScreenLook()
      : window(HeadlessWindow(GetParam().width, GetParam().height)), renderer(window.Renderer()), controls(window) {
    runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    driver.SetAfterFrame([this](Platform::Runtime& r) {
      renderer.Draw(r.ActiveScene());
      if (!shotFile.empty()) Platform::Screenshot::Capture(window.Renderer()).SavePng(shotFile);
      shotFile.clear();
    });
  }

  // Canvas units per screen pixel.
  float Units() { return 1.0f / Find("UICanvas").WorldScale().y; }
  float Height() { return static_cast<float>(window.PixelHeight()); }
  float Width() { return static_cast<float>(window.PixelWidth()); }

  // Screen pixels of a world sprite's drawn rectangle.
  Rect WorldBox(const std::string& name) {
    SceneObject& o = Find(name);
    auto* camera = Find("Main Camera").GetComponent<Platform::Camera>();
    const Platform::Vec2 size = o.GetComponent<Platform::SpriteDisplay>()->SizeAtScale1();
    const Platform::Vec3 scale = o.WorldScale(), at = o.WorldPosition();
    const Platform::Vec3 low =
        camera->WorldToScreenPoint({at.x - size.x * std::fabs(scale.x) / 2, at.y - size.y * std::fabs(scale.y) / 2, 0},
                                   window.PixelWidth(), window.PixelHeight());
    const Platform::Vec3 high =
        camera->WorldToScreenPoint({at.x + size.x * std::fabs(scale.x) / 2, at.y + size.y * std::fabs(scale.y) / 2, 0},
                                   window.PixelWidth(), window.PixelHeight());
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  void Shoot(const std::string& tag) {
    if (const char* folder = std::getenv("TESSELLE_GAME_SHOTS"))
      shotFile = std::string(folder) + "/game-" + tag + "-" + std::to_string(GetParam().width) + "x" +
                 std::to_string(GetParam().height) + ".png";
    driver.StepFrame();
  }

  // Buttons tall enough and inside `within`; texts that fit their boxes, readable, unbroken words.
  void CheckControls(SceneObject& root, Rect within) { controls.Check(root, within, Units()); }

  void CheckDialog(SceneObject& dialog, const std::string& tag) {
    SCOPED_TRACE(tag);
    Shoot(tag);
    ASSERT_TRUE(dialog.ActiveInHierarchy());
    const float units = Units();
    const Rect p = Commons::SceneObjectExtensions::FindChild(dialog, "Panel").Rect()->ScreenRect();
    EXPECT_GE(p.x * units, 20) << "left margin";
    EXPECT_LE((p.x + p.width) * units, (Width() - 20 / units) * units) << "right margin";
    EXPECT_GE(p.y * units, 150) << "the banner strip at the bottom stays free";
    EXPECT_LE((p.y + p.height) * units, Height() * units - 40) << "top margin";
    // The close button sits in the panel's top right corner as in every other dialog.
    const SceneObject& panel = Commons::SceneObjectExtensions::FindChild(dialog, "Panel");
    const float own = 1.0f / panel.WorldScale().y;  // the panel's units per screen pixel
    const Rect close = Commons::SceneObjectExtensions::FindChild(dialog, "CloseButton").Rect()->ScreenRect();
    EXPECT_NEAR((p.x + p.width - close.x - close.width) * own, 6, 0.5f) << "close button's right margin";
    EXPECT_NEAR((p.y + p.height - close.y - close.height) * own, 6, 0.5f) << "close button's top margin";
    CheckControls(dialog, p);
  }

  Platform::Window window;
  Platform::SceneRenderer renderer;
  ControlsFitCheck controls;
  std::string shotFile;
};

TEST_P(GameScreenLook, BoardBarObjectiveAndDialogsFitInLightAndDarkThemesInEveryLanguage) {
  const GameScreenFixture::Rows lastMove = {{{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}}};
  const std::vector<Commons::UI::Language> languages = Main::Instance().Lang->Languages;
  ASSERT_GE(languages.size(), 14u);
  for (const char* theme : {"TesselleTheme", "NightTheme"})
    for (const Commons::UI::Language& language : languages) {
      const std::string tag = std::string(theme) + "-" + language.code;
      SCOPED_TRACE(tag);
      prefs.SetString("app.settings_theme2", theme);
      prefs.SetString("app.settings_lang", language.code);
      Main::ResetForTests();
      ads->SetLoadDelay(1000);  // no interstitial over the dialogs
      Open(StoryChapter(102));
      SetBoard({{{2, 4, 8, 16}, {32, 64, 128, 0}, {0, 0, 0, 0}, {1024, 0, 0, 2}}});
      driver.StepSeconds(0.6f);  // the opening shade has gone
      Shoot(tag + "-board");
      ASSERT_TRUE(errors.empty()) << errors.front();

      const float units = Units();
      const Rect bar = Find("TopBar").Rect()->ScreenRect();
      const Rect board = WorldBox("BoardFrame");
      const Rect panel = WorldBox("ObjectivePanel");
      const Rect swipe = Find("UIBoard").Rect()->ScreenRect();
      EXPECT_LE((bar.y + bar.height) * units, Height() * units - 30) << "top bar under the top edge";
      EXPECT_GE(panel.y + panel.height, 0);
      EXPECT_LE(panel.y + panel.height, bar.y - 10 / units) << "objective row below the top bar";
      EXPECT_LE(board.y + board.height, panel.y - 10 / units) << "board below the objective row";
      EXPECT_GE(board.y * units, 150 + 20) << "board above the banner strip";
      EXPECT_GE(board.x * units, 15);
      EXPECT_LE((board.x + board.width) * units, (Width() * units) - 15);
      EXPECT_NEAR(swipe.x, board.x, 1.5f);
      EXPECT_NEAR(swipe.width, board.width, 1.5f);
      // Designed for 21:9, 900 units wide; the board grows where the screen is wider.
      EXPECT_GE(swipe.width * units, Width() * units >= 1000 ? 950 : 899) << "the board uses the room it has";
      // The board stands on its corner: each marker lies beyond the middle of its edge, outside
      // the diamond and on the screen.
      for (const char* marker : {"Move Up/True", "Move Left/True", "Move Down/True", "Move Right/True"}) {
        SCOPED_TRACE(marker);
        const Rect m = WorldBox(marker);
        const float cx = (m.x + m.width / 2 - (board.x + board.width / 2)) / (board.width / 2);
        const float cy = (m.y + m.height / 2 - (board.y + board.height / 2)) / (board.height / 2);
        EXPECT_GT(std::fabs(cx) + std::fabs(cy), 1.0f) << "outside the diamond";
        EXPECT_NEAR(std::fabs(cx), std::fabs(cy), 0.05f) << "on the diagonal through its edge's middle";
        EXPECT_GE(m.x, 0);
        EXPECT_LE(m.x + m.width, Width());
        EXPECT_GE(m.y * units, 150) << "above the banner strip";
        EXPECT_LE(m.y + m.height, panel.y) << "below the objective row";
      }
      CheckControls(Find("UICanvas"), {0, 0, Width(), Height()});

      driver.Click("QuitButton style=button_fab_primary");
      CheckDialog(*Screen().Objects().QuitDialog, tag + "-quit");
      ClickIn(*Screen().Objects().QuitDialog, "CancelButton");

      SetBoard(lastMove);
      Push(Platform::Key::Left);
      CheckDialog(*Screen().Objects().LooseDialog, tag + "-loss");
      ClickIn(*Screen().Objects().LooseDialog, "CancelButton");

      // A win that opens a chapter in the light theme, one that brings no new coins in the dark.
      const bool replay = std::string(theme) == "NightTheme";
      prefs.SetInt("save.level_0", 16);
      prefs.SetInt("save.level_101", 128);
      prefs.SetInt("save.level_102", replay ? 256 : 0);
      SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
      Push(Platform::Key::Left);
      driver.StepSeconds(1.6f);
      CheckDialog(*Screen().Objects().WinDialog1, tag + "-win");
      ASSERT_TRUE(errors.empty()) << errors.front();
    }
}

// An available direction's marker pulses and spends most of its time at the low point of its
// pulse: there too, each of the four stands out from every chapter's wallpaper, in both themes.
TEST_P(GameScreenLook, DirectionMarkersStandOutFromEveryChaptersWallpaper) {
  const std::vector<std::string> markers = {"Move Up", "Move Left", "Move Down", "Move Right"};
  for (const char* theme : {"TesselleTheme", "NightTheme"})
    for (const auto& chapter : Main::Instance().GetAllChapters()) {
      const std::string tag = std::string(theme) + "-" + std::to_string(chapter->id);
      SCOPED_TRACE(tag);
      prefs.SetString("app.settings_theme2", theme);
      Main::ResetForTests();
      Open(chapter);
      SetBoard({{{2, 4, 8, 16}, {32, 64, 128, 0}, {0, 0, 0, 0}, {1024, 0, 0, 2}}});  // every move can be played
      const Platform::SpriteDisplay& pulse = DisplayOf("Move Up/True");
      driver.StepSeconds(1.5f);  // the opening shade has gone, the first pulse too
      ASSERT_LT(pulse.color.a, 0.41f) << "the pulse's low point";
      Shoot(tag + "-markers");

      auto draw = [&] {
        renderer.Draw(runtime.ActiveScene());
        return Platform::Screenshot::Capture(window.Renderer());
      };
      const Platform::Screenshot with = draw();
      auto show = [&](bool shown) {  // the marker and what lies under it
        for (const std::string& m : markers)
          for (const std::string& part : {m, m + "/True"})
            if (auto* display = Find(part).GetComponent<Platform::SpriteDisplay>()) display->enabled = shown;
      };
      show(false);
      const Platform::Screenshot without = draw();
      show(true);
      // A pixel of the marker is seen when it differs from the wallpaper by 40 of 255 in a colour.
      for (const std::string& m : markers) {
        SCOPED_TRACE(m);
        const Rect box = WorldBox(m + "/True");
        int seen = 0, all = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
          for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x, ++all) {
            const int row = window.PixelHeight() - 1 - y;
            const std::uint32_t a = with.PixelRGBA(x, row), b = without.PixelRGBA(x, row);
            int d = 0;
            for (int shift : {24, 16, 8})
              d = std::max(d,
                           std::abs(static_cast<int>((a >> shift) & 0xffu) - static_cast<int>((b >> shift) & 0xffu)));
            seen += d >= 40;
          }
        EXPECT_GE(static_cast<float>(seen), 0.15f * static_cast<float>(all)) << seen << " of " << all << " pixels seen";
      }
      ASSERT_TRUE(errors.empty()) << errors.front();
    }
}

// The house ad's banner strip and full-screen card in every language: each text fits its box.
TEST_P(GameScreenLook, HouseAdTextsFitInEveryLanguage) {
  const std::vector<Commons::UI::Language> languages = Main::Instance().Lang->Languages;
  for (const Commons::UI::Language& language : languages) {
    SCOPED_TRACE(language.code);
    prefs.SetString("app.settings_lang", language.code);
    Main::ResetForTests();
    Open(StoryChapter(101));
    driver.StepSeconds(0.2f);  // both ads have loaded
    SceneObject& banner = Find("AdBanner");
    ASSERT_TRUE(banner.Child(0).ActiveSelf());
    Shoot("ad-banner-" + language.code);
    CheckControls(banner, {0, 0, Width(), Height()});
    ASSERT_TRUE(Screen().Ads()->IsLoaded());
    Screen().Ads()->Show();
    Shoot("ad-card-" + language.code);
    CheckControls(Find("AdInterstitial"), {0, 0, Width(), Height()});
    driver.Click("AdInterstitial/Close");
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
}

// The scene is drawn as the default theme would style it, so that picking a theme in the settings
// (which styles the whole canvas) only recolours the screen: no control jumps in size or place.
TEST_P(GameScreenLook, StylingTheCanvasWithTheDefaultThemeChangesNoSizeOrColour) {
  Open(StoryChapter(101));
  struct Look {
    Platform::Rect rect;
    Platform::Color color;
  };
  std::vector<std::pair<const SceneObject*, Look>> before;
  GameScene& screen = Screen();
  for (SceneObject* part : {&Find("TopBar"), &Find("Objective"), screen.Objects().WinDialog1.Get(),
                            screen.Objects().LooseDialog.Get(), screen.Objects().QuitDialog.Get()})
    part->Walk(true, [&](const SceneObject& o) {
      if (o.Rect() && o.GetComponent<Platform::Image>())
        before.push_back({&o, {o.Rect()->ScreenRect(), o.GetComponent<Platform::Image>()->color}});
      return true;
    });
  ASSERT_FALSE(before.empty());
  Main::Instance().Theme->Apply(Find("UICanvas"), true, 10, "default", "default");
  for (const auto& [object, look] : before) {
    SCOPED_TRACE(object->Path());
    const Platform::Rect now = object->Rect()->ScreenRect();
    EXPECT_NEAR(now.width, look.rect.width, 0.5f);
    EXPECT_NEAR(now.height, look.rect.height, 0.5f);
    EXPECT_NEAR(now.x, look.rect.x, 0.5f);
    EXPECT_NEAR(now.y, look.rect.y, 0.5f);
    const Platform::Color c = object->GetComponent<Platform::Image>()->color;
    EXPECT_NEAR(c.r, look.color.r, 0.01f);
    EXPECT_NEAR(c.g, look.color.g, 0.01f);
    EXPECT_NEAR(c.b, look.color.b, 0.01f);
    EXPECT_NEAR(c.a, look.color.a, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenLook,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{540, 1260}, Shape{600, 800},
                                           Shape{1200, 1600}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
