// The Night theme dark on every screen: chosen in the settings, it shades the wallpaper, the board
// and the panel of the game screen and the map's pictures, its texts on them keep a contrast of
// 4.5:1 at least, and choosing the light theme again gives the pictures back as drawn. Every
// theme's texts keep that contrast on the backgrounds they are drawn on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "MenuScreenFixture.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/IStyleProvider.h"
#include "commons/ui/StyleHelper.h"
#include "commons/ui/Theme.h"
#include "dialogs/ThemeDialog.h"
#include "platform/core/Image.h"
#include "platform/core/PngCodec.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Toggle.h"
#include "support/Contrast.h"

using Platform::Color;
using Platform::SceneObject;

namespace {

// The lightest and the darkest opaque pixel of a shipped picture.
std::pair<Color, Color> Extremes(const std::string& path) {
  const auto file = Platform::ResourceStore::Current().Find(path, {".png"});
  if (!file) throw std::runtime_error("no picture " + path);
  std::string error;
  SDL_Surface* picture = Platform::PngCodec::Decode(*file, error);
  if (!picture) throw std::runtime_error(path + ": " + error);
  Color light{0, 0, 0, 1}, dark{1, 1, 1, 1};
  const auto* pixels = static_cast<const std::uint8_t*>(picture->pixels);
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x) {
      const std::uint8_t* p = pixels + y * picture->pitch + x * 4;
      if (p[3] < 250) continue;
      const Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
      if (TestSupport::Luminance(c) > TestSupport::Luminance(light)) light = c;
      if (TestSupport::Luminance(c) < TestSupport::Luminance(dark)) dark = c;
    }
  SDL_FreeSurface(picture);
  return {light, dark};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a}; }

class NightTheme : public ::testing::Test, public GameScreenFixture {
 protected:
  NightTheme() { prefs.SetString("pref.help_at_startup", "False"); }

  // Chooses the theme in the settings, as the player does, and lets a frame pass.
  void Choose(const std::string& theme) {
    driver.Click("SettingsButton style=button_fab_primary");
    ClickIn(Find("SettingsDialog"), "ThemeButton");
    for (const auto& toggle : Find("ThemeDialog").GetComponent<ThemeDialog>()->Toggles)
      if (toggle->Name() == theme) driver.Click(toggle->Path());
    ClickIn(Find("ThemeDialog"), "OkButton");
    driver.StepFrame();
  }
  Color DisplayColour(const char* name) { return DisplayOf(name).color; }
  Color LabelColour(SceneObject& go) { return go.GetComponent<Platform::TextLabel>()->color; }
};

TEST_F(NightTheme, ShadesTheGameScreensPicturesAndKeepsItsTextsReadable) {
  prefs.SetString("app.settings_theme2", "TesselleTheme");
  Open(StoryChapter(102));
  const Color chapter = DisplayColour("BackgroundSprite");
  for (const char* picture : {"WallpaperSprite", "ObjectivePanel", "BoardFrame"})
    EXPECT_EQ(DisplayColour(picture), Color::White()) << picture << " as drawn in the light theme";

  Choose("NightTheme");
  const auto night = Main::Instance().Theme->GetTheme("NightTheme");
  ASSERT_NE(night->Shade, Color::White());
  EXPECT_LT(TestSupport::Luminance(night->Shade), 0.1) << "a dark shade";
  for (const char* picture : {"WallpaperSprite", "ObjectivePanel", "BoardFrame"})
    EXPECT_EQ(DisplayColour(picture), night->Shade) << picture;
  EXPECT_EQ(DisplayColour("BackgroundSprite"), Times(chapter, night->Shade));

  // Every text of the objective row against the lightest and the darkest part of the shaded panel.
  const auto [light, dark] = Extremes("Game/panel");
  const std::vector<SceneObject*> texts = {
      &Commons::SceneObjectExtensions::FindChild(Find("Objective"), "Caption"), &Find("CompletionText"),
      &Commons::SceneObjectExtensions::FindChild(Find("Objective"), "GoalCaption"), &Find("ObjectiveGoalText")};
  for (SceneObject* text : texts) {
    SCOPED_TRACE(text->Name());
    EXPECT_GE(TestSupport::ContrastRatio(LabelColour(*text), Times(light, night->Shade)), 4.5);
    EXPECT_GE(TestSupport::ContrastRatio(LabelColour(*text), Times(dark, night->Shade)), 4.5);
  }

  Choose("TesselleTheme");
  for (const char* picture : {"WallpaperSprite", "ObjectivePanel", "BoardFrame"})
    EXPECT_EQ(DisplayColour(picture), Color::White()) << picture << " back as drawn";
  EXPECT_EQ(DisplayColour("BackgroundSprite"), chapter);
  EXPECT_EQ(LabelColour(Find("CompletionText")), Commons::UI::ColorHelper::HEXToRGB("4F3B2C"));
}

TEST_F(NightTheme, EveryThemesTextsStandOutFromWhatTheyAreDrawnOn) {
  Open();
  const auto& provider = *Main::Instance().Theme;
  int themes = 0;
  for (const std::string& name : provider.GetThemes()) {
    if (name == "default") continue;
    SCOPED_TRACE(name);
    ++themes;
    const auto theme = provider.GetTheme(name);
    struct Pair {
      const char* what;
      Color text, back;
    };
    const Pair pairs[] = {
        {"text on a panel", theme->Text, theme->Background},
        {"a primary caption on a panel", theme->Primary, theme->Background},
        {"a warning on a panel", theme->Warning, theme->Background},
        {"an accent line on a panel", theme->Accent, theme->Background},
        {"a primary button's label", Commons::UI::StyleHelper::Inverse(theme->Primary, theme->Text), theme->Primary},
    };
    for (const Pair& p : pairs) EXPECT_GE(TestSupport::ContrastRatio(p.text, p.back), 4.5) << p.what;
  }
  EXPECT_GE(themes, 5);
}

class NightMap : public ::testing::Test, public MenuScreenFixture {};

TEST_F(NightMap, ShadesEveryPagesPicturesOpenOrLocked) {
  prefs.SetString("pref.help_at_startup", "False");
  prefs.SetString("app.settings_theme2", "NightTheme");
  Main::ResetForTests();
  Open();
  driver.StepFrame();
  const Color shade = Main::Instance().Theme->GetTheme("NightTheme")->Shade;
  // Page 1 is chapter 101, open; page 3 chapter 103, locked, its preview dimmed in the scene.
  driver.Click("NextButton");
  driver.StepFrame();
  EXPECT_EQ(InPage(1, "WallpaperImage").GetComponent<Platform::Image>()->color, shade);
  driver.Click("NextButton");
  driver.Click("NextButton");
  driver.StepFrame();
  const Color preview = InPage(3, "PreviewWallpaper").GetComponent<Platform::Image>()->color;
  EXPECT_LT(preview.r, shade.r);
  EXPECT_LT(TestSupport::Luminance(preview), TestSupport::Luminance(shade));
}

}  // namespace
