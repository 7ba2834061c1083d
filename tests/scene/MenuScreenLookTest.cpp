// The chapter map as the player sees it on a portrait phone: in every shipped language each text
// fits its box and stays on the screen, and the buttons are large enough to hit with a thumb.
// With TESSELLE_SHOTS set to a folder, the pages are also saved there as PNG, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessWindow.h"
#include "MenuScreenFixture.h"
#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/media/FontCache.h"
#include "platform/media/LabelTextures.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"

using Platform::SceneObject;

namespace {

struct Shape {
  int width, height;
};

std::string NameOf(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

// Window shapes: the 9:16 reference, tall 9:20 and 9:21 phones and a 3:4 tablet.
class MenuScreenLook : public ::testing::TestWithParam<Shape>, public MenuScreenFixture {
 protected:
  MenuScreenLook()
      : window(HeadlessWindow(GetParam().width, GetParam().height)),
        renderer(window.Renderer()),
        labels(window.Renderer(), fonts) {
    runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
  }

  // Opens the map in `language`, with the first three chapters open.
  void OpenIn(const std::string& language, const std::string& theme = "TesselleTheme") {
    prefs.SetString("app.settings_lang", language);
    prefs.SetString("app.settings_theme2", theme);
    prefs.SetString("pref.help_at_startup", "False");
    prefs.SetInt("save.level_102", 64);
    prefs.SetInt("save.level_101", 512);
    Main::ResetForTests();
    Open();
    driver.StepSeconds(1);  // past the opening shade
  }

  // Where the text of `label` would not fit its box, or its box not the screen; empty when all is well.
  std::string Misfit(const SceneObject& go) {
    const auto* label = go.GetComponent<Platform::TextLabel>();
    if (!label || label->Text().empty() || !go.Rect()) return "";
    const Platform::Rect box = go.Rect()->ScreenRect();
    const int pixelSize = static_cast<int>(std::lround(label->FontSize() * std::fabs(go.WorldScale().y)));
    const int wrap = label->Wrap() ? static_cast<int>(box.width) : 0;
    const auto rendered = labels.Get(*label, pixelSize, wrap, Platform::LabelTextures::LineAlign::Center);
    std::string why;
    if (rendered.width > box.width + 0.5f) why += " wider than its box";
    if (rendered.height > box.height + 0.5f) why += " taller than its box";
    if (box.x < 0 || box.y < 0 || box.x + box.width > window.PixelWidth() + 0.5f ||
        box.y + box.height > window.PixelHeight() + 0.5f)
      why += " off the screen";
    if (why.empty()) return "";
    return go.Path() + " \"" + label->Text() + "\"" + why + " (" + std::to_string(rendered.width) + "x" +
           std::to_string(rendered.height) + " in " + std::to_string(static_cast<int>(box.width)) + "x" +
           std::to_string(static_cast<int>(box.height)) + ")";
  }

  void Shoot(const std::string& name) {
    const char* folder = std::getenv("TESSELLE_SHOTS");
    if (!folder || !*folder) return;
    renderer.Draw(runtime.ActiveScene());
    Platform::Screenshot::Capture(window.Renderer()).SavePng(std::filesystem::path(folder) / (name + ".png"));
  }

  Platform::Window window;
  Platform::SceneRenderer renderer;
  Platform::FontCache fonts;
  Platform::LabelTextures labels;
};

TEST_P(MenuScreenLook, EveryTextFitsItsBoxOnTheScreenInEveryLanguage) {
  std::vector<std::string> codes;
  const auto provider = Main::InitTranslateProvider();
  for (const auto& language : provider->Languages) codes.push_back(language.code);
  ASSERT_GE(codes.size(), 8u);

  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    OpenIn(code);
    for (int p = 0; p < PageCount(); ++p) {
      // Inactive pages are measured too: their boxes are laid out the same.
      Page(p).Walk(true, [&](const SceneObject& go) {
        const std::string misfit = Misfit(go);
        EXPECT_EQ(misfit, "");
        return true;
      });
    }
    driver.Find("TopBar style=toolbar").Walk(false, [&](const SceneObject& go) {
      EXPECT_EQ(Misfit(go), "");
      return true;
    });
    Shoot("menu-" + code + "-page0-" + NameOf(GetParam()));
    driver.Click("NextButton");
    driver.Click("NextButton");
    driver.Click("NextButton");
    Shoot("menu-" + code + "-page3-locked-" + NameOf(GetParam()));
  }
}

TEST_P(MenuScreenLook, TheButtonsAreLargeEnoughForAThumb) {
  OpenIn("en");
  const float scale = driver.Find("UICanvas").GetComponent<Platform::Canvas>()->ScaleFactor();
  const std::string buttons[] = {"PrevButton", "NextButton",
                                 "TopBar style=toolbar/SettingsButton style=button_fab_toolbar",
                                 InPage(0, "StartButton").Path()};
  for (const std::string& name : buttons) {
    const Platform::Rect box = driver.Find(name).Rect()->ScreenRect();
    // In units of the 1080 x 1920 reference.
    EXPECT_GE(box.height / scale, 120) << name;
    EXPECT_GE(box.width / scale, 120) << name;
  }
}

// The card and all it holds stand between the top bar and the bottom panel, clear of both, on
// every page: nothing of a chapter hides under the bars, on a tall phone or a squarer tablet.
TEST_P(MenuScreenLook, EveryCardStandsClearOfTheBars) {
  OpenIn("en");
  const float top = driver.Find("TopBar style=toolbar").Rect()->ScreenRect().y;
  for (int p = 0; p < PageCount(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const Platform::Rect panel = InPage(p, "BottomPanel").Rect()->ScreenRect();
    const Platform::Rect card = InPage(p, "Card").Rect()->ScreenRect();
    EXPECT_LE(card.y + card.height, top - 2) << "under the top bar";
    EXPECT_GE(card.y, panel.y + panel.height + 2) << "behind the bottom panel";
    InPage(p, "Card").Walk(true, [&](const SceneObject& go) {
      if (&go == &InPage(p, "Card") || !go.Rect()) return true;
      const Platform::Rect r = go.Rect()->ScreenRect();
      EXPECT_GE(r.y, card.y) << go.Path() << " sticks out below the card";
      EXPECT_LE(r.y + r.height, card.y + card.height) << go.Path() << " sticks out above the card";
      return true;
    });
  }
}

// The start button pulses: at its largest it stays on its card and below the best tile's text.
TEST_P(MenuScreenLook, ThePulsingStartButtonStaysOnItsCardAndClearOfTheBestTile) {
  OpenIn("en");
  driver.Click("NextButton");  // chapter 101, open
  const SceneObject& button = InPage(1, "StartButton");
  const SceneObject& best = InPage(1, "ObjectiveValueText");
  const Platform::Rect card = InPage(1, "Card").Rect()->ScreenRect();
  const Platform::Rect bestBox = best.Rect()->ScreenRect();
  const int pixelSize = static_cast<int>(
      std::lround(best.GetComponent<Platform::TextLabel>()->FontSize() * std::fabs(best.WorldScale().y)));
  const int bestHeight =
      labels.Get(*best.GetComponent<Platform::TextLabel>(), pixelSize, 0, Platform::LabelTextures::LineAlign::Center)
          .height;
  const float bestBottom = bestBox.y + (bestBox.height - static_cast<float>(bestHeight)) / 2;
  float largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    driver.StepSeconds(1.0f / 30);
    const Platform::Rect r = button.Rect()->ScreenRect();
    largest = std::max(largest, r.height);
    EXPECT_GE(r.x, card.x) << "frame " << frame;
    EXPECT_LE(r.x + r.width, card.x + card.width) << "frame " << frame;
    EXPECT_GE(r.y, card.y + 2) << "frame " << frame << ": past the card's lower edge";
    EXPECT_LE(r.y + r.height, bestBottom - 2) << "frame " << frame << ": over the best tile";
  }
  EXPECT_GT(largest, button.Rect()->LocalRect().height * std::fabs(button.Parent()->WorldScale().y) * 1.02f)
      << "it pulses";
}

// Screen pixels that the text of `go` covers from the left edge to the right, centred in its box
// as it is drawn.
std::pair<float, float> Inked(Platform::LabelTextures& labels, const SceneObject& go) {
  const auto* label = go.GetComponent<Platform::TextLabel>();
  const Platform::Rect box = go.Rect()->ScreenRect();
  const int pixelSize = static_cast<int>(std::lround(label->FontSize() * std::fabs(go.WorldScale().y)));
  const auto rendered = labels.Get(*label, pixelSize, 0, Platform::LabelTextures::LineAlign::Center);
  const bool left = label->Alignment() == Platform::TextAlignment::MiddleLeft;
  const float from = left ? box.x : box.x + (box.width - static_cast<float>(rendered.width)) / 2;
  return {from, from + static_cast<float>(rendered.width)};
}

// On a 21:9 phone the canvas grows taller than wide: the page indicator of a long story and the
// title must still stand clear of the buttons and the coin chip beside them.
TEST_P(MenuScreenLook, TheBarsTextsStayClearOfTheButtonsBesideThem) {
  OpenIn("en");
  const Platform::Rect prev = driver.Find("PrevButton").Rect()->ScreenRect();
  const Platform::Rect next = driver.Find("NextButton").Rect()->ScreenRect();
  ASSERT_GE(PageCount(), 15);
  for (int p = 0; p < PageCount(); ++p) {
    const SceneObject& indicator = InPage(p, "LevelPositionText");
    ASSERT_EQ(indicator.ChildCount(), static_cast<std::size_t>(PageCount()));
    const Platform::Rect first = indicator.Child(0).Rect()->ScreenRect();
    const Platform::Rect last = indicator.Child(indicator.ChildCount() - 1).Rect()->ScreenRect();
    EXPECT_GE(first.x, prev.x + prev.width + 4) << "page " << p << " indicator under the previous button";
    EXPECT_LE(last.x + last.width, next.x - 4) << "page " << p << " indicator under the next button";
    for (std::size_t i = 0; i < indicator.ChildCount(); ++i) {
      const Platform::Rect dot = indicator.Child(i).Rect()->ScreenRect();
      EXPECT_GE(dot.width, 6) << "page " << p << " dot " << i << " too small to see";
      if (i > 0) {
        const Platform::Rect before = indicator.Child(i - 1).Rect()->ScreenRect();
        EXPECT_GE(dot.x, before.x + before.width + 2) << "page " << p << " dots " << i - 1 << " and " << i << " touch";
      }
    }
  }
  const auto [titleFrom, titleTo] =
      Inked(labels, driver.Find("TopBar style=toolbar/Title i18n=GAME_TITLE style=title_large"));
  EXPECT_LE(titleTo, driver.Find("TopBar style=toolbar/CoinChip style=background").Rect()->ScreenRect().x)
      << "title under the coins";
}

TEST_P(MenuScreenLook, EveryPageIsShownInTheThemeWhenItComesUp) {
  for (const char* theme : {"NightTheme", "TesselleTheme"}) {
    SCOPED_TRACE(theme);
    OpenIn("en", theme);
    const auto& colours = *Main::Instance().Theme->GetTheme(theme);
    const auto same = [](Platform::Color a, Platform::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(driver.Find("TopBar style=toolbar").GetComponent<Platform::Image>()->color, colours.Primary));
    for (int p = 0; p < PageCount(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      if (p > 0) driver.Click("NextButton");
      EXPECT_TRUE(same(InPage(p, "Card").GetComponent<Platform::Image>()->color, colours.Background));
      // Hidden when the canvas was styled, coloured when shown: dark text on a dark card otherwise.
      const char* text = Page(p).GetComponentInChildren<Platform::Button>() ? "ObjectiveValueText" : "LockedValueText";
      EXPECT_TRUE(same(InPage(p, text).GetComponent<Platform::TextLabel>()->color, colours.Text));
      if (p == 1) {
        driver.StepSeconds(1.2f);  // the start button at rest
        Shoot(std::string("menu-") + theme + "-page1-" + NameOf(GetParam()));
      }
    }
    Shoot(std::string("menu-") + theme + "-last-" + NameOf(GetParam()));
  }
}

// How far apart the lightest and darkest pixels inside `go`'s box are, as drawn: an arrow drawn
// faintly over its disc shows little contrast.
int Contrast(const Platform::Screenshot& shot, const SceneObject& go) {
  const Platform::Rect box = go.Rect()->ScreenRect();
  int lightest = 0, darkest = 3 * 255;
  const int top = shot.Height() - static_cast<int>(box.y + box.height);
  for (int y = top; y < top + static_cast<int>(box.height); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      const std::uint32_t p = shot.PixelRGBA(x, y);
      const int sum = static_cast<int>((p >> 24) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF));
      lightest = std::max(lightest, sum);
      darkest = std::min(darkest, sum);
    }
  return lightest - darkest;
}

// On the first page the previous arrow cannot be pressed and looks it, icon included; one step on,
// it is drawn as brightly as the next arrow again (redrawn by the same renderer, frame to frame).
TEST_P(MenuScreenLook, ADisabledArrowShowsItsIconDimmed) {
  for (const char* theme : {"TesselleTheme", "NightTheme"}) {
    SCOPED_TRACE(theme);
    OpenIn("en", theme);
    const SceneObject& prev = driver.Find("PrevButton/Icon style=icon_large");
    const SceneObject& next = driver.Find("NextButton/Icon style=icon_large");
    renderer.Draw(runtime.ActiveScene());
    const auto first = Platform::Screenshot::Capture(window.Renderer());
    EXPECT_GT(Contrast(first, next), 100);
    EXPECT_LT(Contrast(first, prev), Contrast(first, next) / 2);

    driver.Click("NextButton");
    renderer.Draw(runtime.ActiveScene());
    const auto second = Platform::Screenshot::Capture(window.Renderer());
    EXPECT_NEAR(Contrast(second, prev), Contrast(second, next), Contrast(second, next) / 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreenLook,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{540, 1260}, Shape{1200, 1600}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
