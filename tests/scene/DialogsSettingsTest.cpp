// The settings copy that a screen makes when it first shows one of its dialogs: its set-up, the
// settings dialog with the sound switch, and the four help pages with the preference that stops them opening by
// themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DialogsHost.h"
#include "commons/ui/Theme.h"
#include "platform/core/Component.h"
#include "platform/core/Device.h"
#include "platform/core/Errors.h"
#include "platform/core/Handle.h"
#include "platform/core/Image.h"
#include "platform/core/RecordMapper.h"
#include "screens/OpeningContent.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;

namespace {

class DialogsSettings : public ::testing::Test {
 protected:
  SceneObject& Page(int n) { return host.Settings("HelpDialog" + std::to_string(n)); }
  // The numbers of the help pages on show.
  std::vector<int> PagesShown() {
    std::vector<int> shown;
    for (int n = 1; n <= 4; ++n)
      if (Page(n).ActiveSelf()) shown.push_back(n);
    return shown;
  }
  std::string Pref(const std::string& key) { return host.Prefs().GetString(key); }
  SceneObject& SettingsDialog() { return host.Settings("SettingsDialog"); }
  void OpenSettings() { host.Click(*host.screen, "SettingsButton"); }

  DialogsHost host;
};

// Shows its target from OnFrame, as a turn or a routine shows a dialog: after the frame's
// first-run pass, so the dialog's OnStart comes only after the next frame's taps.
class ShowInFrame : public Platform::ComponentOf<ShowInFrame> {
 public:
  static constexpr std::string_view kTypeName = "ShowInFrame";
  Platform::Handle<SceneObject> target;
  void OnFrame() override {
    if (target) target->SetActive(true);
    target.Reset();
  }
};

class FixedVersion : public Platform::Device {
 public:
  std::string Version() const override { return "2.7.1-rc"; }
};

TEST_F(DialogsSettings, TheCopyIsMadeAtTheOpeningWhileTheHelpIsDueElseAtTheFirstTapAndHidesItsOtherDialogs) {
  struct Case {
    const char* pref;
    bool tap;  // the settings button is tapped after the opening
    std::vector<int> shown;
    bool settingsShown;
  };
  for (const Case& c : {Case{"True", false, {1}, false}, Case{"False", true, {}, true}}) {
    SCOPED_TRACE(c.pref);
    host.Prefs().SetString("pref.help_at_startup", c.pref);
    host.OpenScreen();
    host.driver.StepFrame();
    EXPECT_EQ(host.button->settings != nullptr, !c.tap) << "made at the opening only for the help";
    // Something laid over the screen after the opening (a shade): the copy stays under it.
    SceneObject& later = host.canvas->AddChild("AddedLater");
    if (c.tap) OpenSettings();
    ASSERT_NE(host.button->settings, nullptr);
    SceneObject& copy = host.button->settings->Object();
    EXPECT_EQ(copy.Parent(), host.canvas);
    EXPECT_EQ(copy.SiblingIndex(), later.SiblingIndex() - 1) << "where a copy made at the opening stands";
    EXPECT_EQ(PagesShown(), c.shown);
    EXPECT_EQ(SettingsDialog().ActiveSelf(), c.settingsShown);
    for (const char* name : {"LanguageDialog", "ThemeDialog"}) EXPECT_FALSE(host.Settings(name).ActiveSelf()) << name;
  }
}

TEST_F(DialogsSettings, ACopyOfAShownPageBindsItsOwnButtonsOnItsFirstShowing) {
  host.Prefs().SetString("pref.help_at_startup", "True");
  host.OpenScreen();
  host.Click(Page(1), "NextButton");
  ASSERT_EQ(PagesShown(), std::vector<int>{2});
  Page(2).SetActive(false);
  // Copied after it was shown and bound; the copy's buttons come without listeners.
  SceneObject& copy = SceneObject::Instantiate(Page(2), *Page(2).Parent());
  copy.SetActive(true);
  host.driver.StepFrame();
  host.Click(copy, "PrevButton");
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(PagesShown(), std::vector<int>{1}) << "the copy's Prev still points at the first page";
}

TEST_F(DialogsSettings, ADialogShownDuringAFrameTakesATapInTheNextFrame) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  auto& show = host.screen->AddComponent<ShowInFrame>();
  for (const char* name : {"HelpDialog1", "HelpDialog2", "HelpDialog3", "HelpDialog4", "SettingsDialog",
                           "LanguageDialog", "ThemeDialog"}) {
    SCOPED_TRACE(name);
    SceneObject& dialog = host.Settings(name);
    show.target = &dialog;
    host.driver.StepFrame();
    ASSERT_TRUE(dialog.ActiveSelf());
    host.Click(dialog, "CloseButton");
    EXPECT_FALSE(dialog.ActiveSelf());
  }
}

TEST_F(DialogsSettings, TheTemplateIsReadAheadExactlyWhenTheOpeningCopiesIt) {
  // Nothing stored yet is the first run, when the root's defaults turn the help on.
  for (const char* pref : {"", "True", "true", "False", "no"}) {
    SCOPED_TRACE(pref);
    Main::ResetForTests();
    host.Prefs().SetString("pref.help_at_startup", pref);
    const std::vector<std::string> ahead = OpeningContent();
    host.OpenScreen();
    host.driver.StepFrame();
    EXPECT_EQ(std::count(ahead.begin(), ahead.end(), SettingsButton::kTemplate), host.button->settings != nullptr);
  }
}

TEST_F(DialogsSettings, VersionLabelIsTheWordVersionOneSpaceAndTheVersionText) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.runtime.SetDevice(std::make_unique<FixedVersion>());
  host.OpenScreen();
  OpenSettings();
  host.driver.StepFrame();
  EXPECT_EQ(DialogsHost::Text(SettingsDialog(), "ApplicationVersionText"), "version 2.7.1-rc")
      << "styled and translated on showing, and still untouched";
}

TEST_F(DialogsSettings, SoundButtonFlipsThePreferenceTheScreensSourceAndTheOnOffDisplay) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  ASSERT_EQ(Pref("app.settings_sound"), "True");
  OpenSettings();
  SceneObject& on = SceneObjectExtensions::FindChild(SettingsDialog(), "On", true);
  SceneObject& off = SceneObjectExtensions::FindChild(SettingsDialog(), "Off", true);
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());

  struct Step {
    const char* pref;
    bool muted;
  };
  for (const Step& s : {Step{"False", true}, Step{"True", false}, Step{"False", true}}) {
    SCOPED_TRACE(s.pref);
    host.Click(SettingsDialog(), "SoundButton");
    EXPECT_EQ(Pref("app.settings_sound"), s.pref);
    EXPECT_EQ(host.source->Mute(), s.muted);
    EXPECT_EQ(on.ActiveSelf(), !s.muted);
    EXPECT_EQ(off.ActiveSelf(), s.muted);
  }

  // Shown again: the display still matches the preference, and the button fires once per click.
  host.Click(SettingsDialog(), "CloseButton");
  EXPECT_FALSE(SettingsDialog().ActiveSelf());
  OpenSettings();
  EXPECT_TRUE(off.ActiveSelf());
  host.Click(SettingsDialog(), "SoundButton");
  EXPECT_EQ(Pref("app.settings_sound"), "True");
  EXPECT_TRUE(on.ActiveSelf());
}

TEST_F(DialogsSettings, SoundButtonStillWorksOnceTheScreensSourceIsGone) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  OpenSettings();
  SceneObject::Destroy(*host.source);
  host.driver.StepFrame();
  host.Click(SettingsDialog(), "SoundButton");
  EXPECT_EQ(Pref("app.settings_sound"), "False");
  EXPECT_TRUE(SceneObjectExtensions::FindChild(SettingsDialog(), "Off").ActiveSelf());
}

TEST_F(DialogsSettings, SettingsButtonsHandOverToTheHelpAndTheChoosersWithoutComingBack) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  struct Case {
    const char* button;
    const char* opens;
  };
  for (const Case& c : {Case{"HelpButton", "HelpDialog1"}, Case{"LanguageButton", "LanguageDialog"},
                        Case{"ThemeButton", "ThemeDialog"}}) {
    SCOPED_TRACE(c.button);
    OpenSettings();
    ASSERT_TRUE(SettingsDialog().ActiveSelf());
    host.Click(SettingsDialog(), c.button);
    EXPECT_FALSE(SettingsDialog().ActiveSelf());
    SceneObject& opened = host.Settings(c.opens);
    EXPECT_TRUE(opened.ActiveSelf());
    EXPECT_EQ(opened.SiblingIndex(), static_cast<int>(opened.Parent()->ChildCount()) - 1) << "drawn over the rest";
    host.Click(opened, "CloseButton");
    EXPECT_FALSE(opened.ActiveSelf());
    EXPECT_FALSE(SettingsDialog().ActiveSelf());
  }
}

TEST_F(DialogsSettings, HelpPagesGoForwardAndBackWithExactlyOnePageOnShow) {
  host.OpenScreen();
  ASSERT_EQ(PagesShown(), std::vector<int>{1});
  EXPECT_THROW(SceneObjectExtensions::FindChild(Page(1), "PrevButton"), Platform::NotFoundError);
  for (int n = 2; n <= 4; ++n) {
    host.Click(Page(n - 1), "NextButton");
    EXPECT_EQ(PagesShown(), std::vector<int>{n});
  }
  for (int n = 3; n >= 1; --n) {
    host.Click(Page(n + 1), "PrevButton");
    EXPECT_EQ(PagesShown(), std::vector<int>{n});
  }
  EXPECT_EQ(Pref("pref.help_at_startup"), "True") << "paging alone changes nothing";
}

TEST_F(DialogsSettings, ClosingAnyPageKeepsTheHelpDueButOkOnTheLastPageStopsIt) {
  host.OpenScreen();
  host.Click(Page(1), "NextButton");
  host.Click(Page(2), "NextButton");
  host.Click(Page(3), "CloseButton");
  EXPECT_TRUE(PagesShown().empty());
  EXPECT_EQ(Pref("pref.help_at_startup"), "True");

  host.OpenScreen();
  host.driver.StepFrame();
  ASSERT_EQ(PagesShown(), std::vector<int>{1}) << "the next screen opening shows the help again";
  for (int n = 1; n <= 3; ++n) host.Click(Page(n), "NextButton");
  host.Click(Page(4), "OkButton");
  EXPECT_TRUE(PagesShown().empty());
  EXPECT_EQ(Pref("pref.help_at_startup"), "False");

  host.OpenScreen();
  host.driver.StepFrame();
  EXPECT_TRUE(PagesShown().empty()) << "read to the end: no help at the next opening";
  OpenSettings();
  host.Click(SettingsDialog(), "HelpButton");
  EXPECT_EQ(PagesShown(), std::vector<int>{1}) << "still there from the settings";
}

TEST_F(DialogsSettings, PageShownAgainIsRestyledAndRetranslatedAndItsButtonsAreBoundOnce) {
  host.OpenScreen();
  SceneObject& page = Page(1);
  SceneObject& next = SceneObjectExtensions::FindChild(page, "NextButton");
  host.Click(page, "CloseButton");

  Main& main = Main::Instance();
  main.Theme->ConfigTheme("default", main.Theme->GetTheme("NightTheme"));
  main.Lang->PreferredLanguage = "de";
  main.Lang->Initialize();
  OpenSettings();
  host.Click(SettingsDialog(), "HelpButton");

  const auto german = Platform::RecordMapper::LoadTree("i18n/locale-de");
  EXPECT_EQ(DialogsHost::Text(page, "Title"), german.at("HELP_1_TITLE").get<std::string>());
  const auto* panel = SceneObjectExtensions::FindChild(page, "Panel").GetComponent<Platform::Image>();
  const auto night = main.Theme->GetTheme("NightTheme");
  EXPECT_EQ(panel->color.r, night->Background.r);
  EXPECT_EQ(panel->color.b, night->Background.b);
  EXPECT_EQ(next.GetComponent<Platform::Button>()->ListenerCount(), 1u);
  host.Click(page, "NextButton");
  EXPECT_EQ(PagesShown(), std::vector<int>{2});
}

}  // namespace
