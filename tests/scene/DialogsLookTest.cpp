// The dialog templates drawn headless in every shipped language, in a light and a dark theme: every
// panel stays on screen above the banner strip, every button is tall enough for a thumb, and every
// text fits the box it is drawn in without a word cut in two.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFitCheck.h"
#include "DialogsHost.h"
#include "HeadlessWindow.h"
#include "commons/ui/Language.h"
#include "commons/ui/TranslateUIProvider.h"
#include "platform/core/LayoutRect.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"

using Platform::SceneObject;

namespace {

struct Screen {
  int width, height;
};

class DialogsLook : public ::testing::TestWithParam<Screen> {
 protected:
  DialogsLook()
      : window(HeadlessWindow(GetParam().width, GetParam().height)), renderer(window.Renderer()), controls(window) {
    host.runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    host.driver.SetAfterFrame([this](Platform::Runtime& r) {
      renderer.Draw(r.ActiveScene());
      if (!shotFile.empty()) Platform::Screenshot::Capture(window.Renderer()).SavePng(shotFile);
      shotFile.clear();
    });
  }

  // Canvas units per screen pixel.
  float Units() const { return 1.0f / host.canvas->WorldScale().y; }

  // Draws one frame with `dialog` on show and checks its layout; writes a picture when
  // TESSELLE_DIALOG_SHOTS names a folder (for looking at the dialogs by eye).
  void Check(SceneObject& dialog, const std::string& tag) {
    SCOPED_TRACE(tag);
    if (const char* folder = std::getenv("TESSELLE_DIALOG_SHOTS"))
      shotFile = std::string(folder) + "/" + tag + "-" + std::to_string(GetParam().height) + ".png";
    host.driver.StepFrame();
    ASSERT_TRUE(dialog.ActiveInHierarchy());

    const float units = Units();
    const auto& panel = Commons::SceneObjectExtensions::FindChild(dialog, "Panel");
    const Platform::Rect p = panel.Rect()->ScreenRect();
    const float w = static_cast<float>(window.PixelWidth()), h = static_cast<float>(window.PixelHeight());
    EXPECT_GE(p.x * units, 20) << "left margin";
    EXPECT_LE((p.x + p.width) * units, w * units - 20) << "right margin";
    EXPECT_GE(p.y * units, 150) << "the banner strip at the bottom stays free";
    EXPECT_LE((p.y + p.height) * units, h * units - 40) << "top margin";

    controls.Check(dialog, p, units);
  }

  DialogsHost host;
  Platform::Window window;
  Platform::SceneRenderer renderer;
  ControlsFitCheck controls;
  std::string shotFile;
};

TEST_P(DialogsLook, EveryDialogFitsInEveryLanguageInLightAndDarkThemes) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.Prefs().SetInt("save.level_101", 64);
  host.OpenScreen();
  Main& main = Main::Instance();
  const std::vector<std::string> names = {"SettingsDialog", "HelpDialog1",    "HelpDialog2", "HelpDialog3",
                                          "HelpDialog4",    "LanguageDialog", "ThemeDialog"};
  // Every language once, in the light and the dark theme by turns: colours do not move anything,
  // so one theme per language is enough for the layout, and both get looked at.
  const std::vector<std::string> themes = {"TesselleTheme", "NightTheme"};
  std::size_t turn = 0;
  for (const auto& entry : std::vector<Commons::UI::Language>(main.Lang->Languages)) {
    const std::string& theme = themes[turn++ % themes.size()];
    main.Theme->ConfigTheme("default", main.Theme->GetTheme(theme));
    main.Lang->PreferredLanguage = entry.code;
    main.Lang->Initialize();
    main.LanguageChanged();
    for (const std::string& name : names) {
      SceneObject& dialog = host.Settings(name);
      dialog.SetActive(true);
      Check(dialog, name + "-" + theme + "-" + entry.code);
      dialog.SetActive(false);
    }
    host.Click(*host.screen, "CardsButton");
    Check(*host.cardCopy, "CardDialog-" + theme + "-" + entry.code);
    host.cardCopy->SetActive(false);
  }
  EXPECT_EQ(turn, 14u) << "every shipped language";
}

// The default window, a tall phone whose canvas is narrower than the reference, a 3:4 phone and a
// 3:4 tablet.
INSTANTIATE_TEST_SUITE_P(Screens, DialogsLook,
                         ::testing::Values(Screen{540, 960}, Screen{540, 1200}, Screen{600, 800}, Screen{1200, 1600}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
