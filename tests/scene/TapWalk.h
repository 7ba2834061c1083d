#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/SceneObjectExtensions.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

// Taps a screen's buttons one after the other through the pointer's hit test, as a player would,
// and checks after each tap which dialogs show: a dialog drawn under another, or a button covered
// by something, fails the walk at that step.
namespace TapWalk {

struct Step {
  const char* in;                  // the dialog that holds the button; nullptr: the screen's own object
  const char* button;              // the first active object below it whose name begins with this
  std::vector<std::string> shown;  // the dialogs showing after the tap
};

// The settings copy that both screens carry, from its first help page on show: paging, the
// settings dialog with its sound switch, the choosers, and the help read to the end.
inline std::vector<Step> SettingsCopy() {
  return {
      {"HelpDialog1", "NextButton", {"HelpDialog2"}},
      {"HelpDialog2", "PrevButton", {"HelpDialog1"}},
      {"HelpDialog1", "NextButton", {"HelpDialog2"}},
      {"HelpDialog2", "NextButton", {"HelpDialog3"}},
      {"HelpDialog3", "PrevButton", {"HelpDialog2"}},
      {"HelpDialog2", "NextButton", {"HelpDialog3"}},
      {"HelpDialog3", "NextButton", {"HelpDialog4"}},
      {"HelpDialog4", "PrevButton", {"HelpDialog3"}},
      {"HelpDialog3", "CloseButton", {}},
      {nullptr, "SettingsButton", {"SettingsDialog"}},
      {"SettingsDialog", "SoundButton", {"SettingsDialog"}},
      {"SettingsDialog", "SoundButton", {"SettingsDialog"}},
      {"SettingsDialog", "HelpButton", {"HelpDialog1"}},
      {"HelpDialog1", "CloseButton", {}},
      {nullptr, "SettingsButton", {"SettingsDialog"}},
      {"SettingsDialog", "LanguageButton", {"LanguageDialog"}},
      {"LanguageDialog", "CloseButton", {}},
      {nullptr, "SettingsButton", {"SettingsDialog"}},
      {"SettingsDialog", "LanguageButton", {"LanguageDialog"}},
      {"LanguageDialog", "OkButton", {}},
      {nullptr, "SettingsButton", {"SettingsDialog"}},
      {"SettingsDialog", "ThemeButton", {"ThemeDialog"}},
      {"ThemeDialog", "CloseButton", {}},
      {nullptr, "SettingsButton", {"SettingsDialog"}},
      {"SettingsDialog", "ThemeButton", {"ThemeDialog"}},
      {"ThemeDialog", "OkButton", {}},
      {nullptr, "SettingsButton", {"SettingsDialog"}},
      {"SettingsDialog", "CloseButton", {}},
      {nullptr, "SettingsButton", {"SettingsDialog"}},
      {"SettingsDialog", "HelpButton", {"HelpDialog1"}},
      {"HelpDialog1", "NextButton", {"HelpDialog2"}},
      {"HelpDialog2", "NextButton", {"HelpDialog3"}},
      {"HelpDialog3", "NextButton", {"HelpDialog4"}},
      {"HelpDialog4", "OkButton", {}},
  };
}

// Plays the steps on the screen whose own object is `screen`; `dialogs` names every dialog the
// steps may show.
inline void Walk(Platform::HeadlessDriver& driver, Platform::SceneObject& screen, const std::vector<Step>& steps,
                 const std::vector<std::string>& dialogs) {
  const Platform::Scene& scene = driver.GetRuntime().ActiveScene();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + (step.in ? step.in : "screen") + " / " + step.button);
    Platform::SceneObject& holder = step.in ? driver.Find(step.in) : screen;
    driver.Click(Commons::SceneObjectExtensions::FindChild(holder, step.button).Path());
    std::vector<std::string> shown;
    for (const std::string& dialog : dialogs)
      if (scene.Find(dialog) != nullptr) shown.push_back(dialog);
    ASSERT_EQ(shown, step.shown);
  }
}

// The same steps by the keyboard alone: Tab until the button has the focus, its ring showing around
// it, then Enter. A button Tab cannot reach, or reaches without a ring, fails the walk there.
inline void KeyWalk(Platform::HeadlessDriver& driver, Platform::SceneObject& screen, const std::vector<Step>& steps,
                    const std::vector<std::string>& dialogs) {
  const Platform::Scene& scene = driver.GetRuntime().ActiveScene();
  const auto key = [&](Platform::Key k) {
    driver.ReleaseKey(k);
    driver.StepFrame();
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + (step.in ? step.in : "screen") + " / " + step.button);
    Platform::SceneObject& holder = step.in ? driver.Find(step.in) : screen;
    Platform::SceneObject& button = Commons::SceneObjectExtensions::FindChild(holder, step.button);
    const auto focused = [&] {
      const Platform::Component* c = driver.Focus().Focused();
      return c != nullptr && &c->Object() == &button;
    };
    int tabs = 0;
    for (; tabs < 24 && !focused(); ++tabs) key(Platform::Key::Tab);
    ASSERT_TRUE(focused()) << "Tab never reached it";
    // The ring shows once a key has been used (a dialog shown at the opening has its focus unseen).
    if (i > 0 || tabs > 0) {
      const auto ring = driver.Focus().Ring();
      ASSERT_TRUE(ring.has_value()) << "no ring around it";
      const Platform::Rect box = button.Rect()->ScreenRect();
      EXPECT_NEAR(ring->x, box.x, 0.5f);
      EXPECT_NEAR(ring->width, box.width, 0.5f);
    }
    key(Platform::Key::Enter);
    std::vector<std::string> shown;
    for (const std::string& dialog : dialogs)
      if (scene.Find(dialog) != nullptr) shown.push_back(dialog);
    ASSERT_EQ(shown, step.shown);
  }
}

inline std::vector<std::string> SettingsCopyDialogs() {
  return {"HelpDialog1",    "HelpDialog2",    "HelpDialog3", "HelpDialog4",
          "SettingsDialog", "LanguageDialog", "ThemeDialog"};
}

}  // namespace TapWalk
