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
#include "platform/core/LayoutRect.h"
#include "platform/core/RecordMapper.h"
#include "screens/OpeningContent.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;

namespace {

// Drives the settings copy the way a player does, with clicks, keys and stepped frames on a
// DialogsHost, and then reads back preferences, active flags and label texts. Tests that care
// about the startup help store its preference before OpenScreen, because the opening decides from
// it whether the copy is made and page one shown. Preferences outlive an opening while the scene
// does not, so one test can open several screens in a row. Looking up a page or dialog through the
// host makes the copy if there is none yet, so a test about the copy's existence has to read the
// button's own pointer first.
class DialogsSettings : public ::testing::Test {
 protected:
  SceneObject& Page(int n) { return host.Settings("HelpDialog" + std::to_string(n)); }
  // The numbers of the help pages on show.
  std::vector<int> PagesShown() {
    // Page looks the dialog up through Settings, so calling this on a screen without a copy makes
    // one. The result is in page order, and a test comparing it with {2} checks both that page two
    // is on show and that the other three are not.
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
    // Dropping the target after use makes this a one-time showing. With the target kept, a later
    // frame would open the dialog again after the test had closed it.
    if (target) target->SetActive(true);
    target.Reset();
  }
};

// Pins the version, so that the whole version line can be compared as one string in each language.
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
  // Both cases share one host. The second OpenScreen builds a new scene with a new settings
  // button, so the copy made for the first case does not count for the second.
  for (const Case& c : {Case{"True", false, {1}, false}, Case{"False", true, {}, true}}) {
    SCOPED_TRACE(c.pref);
    host.Prefs().SetString("pref.help_at_startup", c.pref);
    host.OpenScreen();
    host.driver.StepFrame();
    // Read from the button directly and before the first PagesShown or SettingsDialog call, since
    // either of those would make the copy and spoil the check.
    EXPECT_EQ(host.button->settings != nullptr, !c.tap) << "made at the opening only for the help";
    // Something laid over the screen after the opening (a shade): the copy stays under it.
    SceneObject& later = host.canvas->AddChild("AddedLater");
    if (c.tap) OpenSettings();
    ASSERT_NE(host.button->settings, nullptr);
    SceneObject& copy = host.button->settings->Object();
    EXPECT_EQ(copy.Parent(), host.canvas);
    // In the tap case the copy is made after the added object, yet must be placed just under it:
    // with the added object at index 6 before the tap, the copy takes 6 and pushes it to 7.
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
  // Page two has to be hidden for the last check as well: left on show, it would turn the expected
  // {1} into {1, 2}.
  Page(2).SetActive(false);
  // Copied after it was shown and bound; the copy's buttons come without listeners.
  SceneObject& copy = SceneObject::Instantiate(Page(2), *Page(2).Parent());
  copy.SetActive(true);
  // Gives the copy a frame on show before the tap, so its own set-up can bind the buttons.
  host.driver.StepFrame();
  host.Click(copy, "PrevButton");
  EXPECT_FALSE(copy.ActiveSelf());
  // The first page lies outside the copied object, so the copy shares that reference with the
  // original page instead of getting a page of its own.
  EXPECT_EQ(PagesShown(), std::vector<int>{1}) << "the copy's Prev still points at the first page";
}

TEST_F(DialogsSettings, ADialogShownDuringAFrameTakesATapInTheNextFrame) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  // One component serves all seven dialogs; it gets a new target in each round.
  auto& show = host.screen->AddComponent<ShowInFrame>();
  for (const char* name : {"HelpDialog1", "HelpDialog2", "HelpDialog3", "HelpDialog4", "SettingsDialog",
                           "LanguageDialog", "ThemeDialog"}) {
    SCOPED_TRACE(name);
    SceneObject& dialog = host.Settings(name);
    show.target = &dialog;
    // The dialog becomes active during this frame, and the click below arrives before its OnStart.
    // A close button bound only in OnStart would miss that tap.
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
    // The root is dropped in each round so that the next one applies its defaults to the value
    // stored below, not to what an earlier round left.
    Main::ResetForTests();
    host.Prefs().SetString("pref.help_at_startup", pref);
    // Asked before the screen opens, so the list is a forecast that the opening then has to bear
    // out.
    const std::vector<std::string> ahead = OpeningContent();
    host.OpenScreen();
    host.driver.StepFrame();
    // The bool counts as 0 or 1, so this also fails if the template is listed twice. The test does
    // not say which spellings turn the help on, only that the list and the opening agree on each.
    EXPECT_EQ(std::count(ahead.begin(), ahead.end(), SettingsButton::kTemplate), host.button->settings != nullptr);
  }
}

TEST_F(DialogsSettings, TheVersionLineAndTheSoundStateAreInThePlayersLanguage) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  // The device goes in before the screen opens, so whatever the set-up reads from it is already
  // the fixed version.
  host.runtime.SetDevice(std::make_unique<FixedVersion>());
  host.OpenScreen();
  struct Case {
    const char* language;
    const char* version;
    const char* on;
  };
  for (const Case& c : {Case{"en", "Version 2.7.1-rc", "On"}, Case{"tr", "Sürüm 2.7.1-rc", "Açık"},
                        Case{"el", "Έκδοση 2.7.1-rc", "Ανοιχτός"}}) {
    SCOPED_TRACE(c.language);
    // Chosen while the dialog is hidden, as the language chooser does: the next showing follows.
    Main::Instance().Lang->PreferredLanguage = c.language;
    Main::Instance().Lang->Initialize();
    Main::Instance().LanguageChanged();
    OpenSettings();
    host.driver.StepFrame();
    EXPECT_EQ(DialogsHost::Text(SettingsDialog(), "ApplicationVersionText"), c.version);
    EXPECT_EQ(DialogsHost::Text(SettingsDialog(), "SoundStateText"), c.on);
    // Closing makes the next round a new showing, which is when the dialog has to pick up the
    // language chosen while it was hidden.
    host.Click(SettingsDialog(), "CloseButton");
  }
}

TEST_F(DialogsSettings, SoundButtonFlipsThePreferenceTheScreensSourceAndTheOnOffDisplay) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  // The test never stored this value: opening the screen has already put the default in place.
  ASSERT_EQ(Pref("app.settings_sound"), "True");
  OpenSettings();
  // Both are looked up with inactive objects included, because one of the pair is hidden at any
  // time. The references stay good through the closing and reopening below, which only hide and
  // show the same dialog.
  SceneObject& on = SceneObjectExtensions::FindChild(SettingsDialog(), "On", true);
  SceneObject& off = SceneObjectExtensions::FindChild(SettingsDialog(), "Off", true);
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());

  struct Step {
    const char* pref;
    bool muted;
  };
  // An odd number of flips ends on "False", so the reopening further down is checked against a
  // state that differs from the default.
  for (const Step& s : {Step{"False", true}, Step{"True", false}, Step{"False", true}}) {
    SCOPED_TRACE(s.pref);
    host.Click(SettingsDialog(), "SoundButton");
    EXPECT_EQ(Pref("app.settings_sound"), s.pref);
    EXPECT_EQ(host.source->Mute(), s.muted);
    EXPECT_EQ(on.ActiveSelf(), !s.muted);
    EXPECT_EQ(off.ActiveSelf(), s.muted);
    EXPECT_EQ(DialogsHost::Text(SettingsDialog(), "SoundStateText"), s.muted ? "Off" : "On");
  }

  // Shown again: the display still matches the preference, and the button fires once per click.
  host.Click(SettingsDialog(), "CloseButton");
  EXPECT_FALSE(SettingsDialog().ActiveSelf());
  OpenSettings();
  EXPECT_TRUE(off.ActiveSelf());
  host.Click(SettingsDialog(), "SoundButton");
  // One flip from "False" gives "True". Had the second showing bound the button again, the click
  // would flip twice and leave "False".
  EXPECT_EQ(Pref("app.settings_sound"), "True");
  EXPECT_TRUE(on.ActiveSelf());
}

TEST_F(DialogsSettings, SoundButtonStillWorksOnceTheScreensSourceIsGone) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  OpenSettings();
  // The settings button was given this source when the screen opened. From here on host.source
  // must not be read, so the test looks only at the preference and the display.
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
  // Each round opens the settings again, which also shows that the dialog can still be opened
  // after it has handed over to another one.
  for (const Case& c : {Case{"HelpButton", "HelpDialog1"}, Case{"LanguageButton", "LanguageDialog"},
                        Case{"ThemeButton", "ThemeDialog"}}) {
    SCOPED_TRACE(c.button);
    OpenSettings();
    ASSERT_TRUE(SettingsDialog().ActiveSelf());
    host.Click(SettingsDialog(), c.button);
    EXPECT_FALSE(SettingsDialog().ActiveSelf());
    SceneObject& opened = host.Settings(c.opens);
    EXPECT_TRUE(opened.ActiveSelf());
    // Later siblings are drawn over earlier ones, so the opened dialog must be the last child:
    // index 7 if the parent has 8 children.
    EXPECT_EQ(opened.SiblingIndex(), static_cast<int>(opened.Parent()->ChildCount()) - 1) << "drawn over the rest";
    host.Click(opened, "CloseButton");
    EXPECT_FALSE(opened.ActiveSelf());
    // Closing the opened dialog must lead back to the screen, not to the settings it was reached
    // from.
    EXPECT_FALSE(SettingsDialog().ActiveSelf());
  }
}

TEST_F(DialogsSettings, HelpPagesGoForwardAndBackWithExactlyOnePageOnShow) {
  // No preference is stored here: the host starts on an empty folder, and the default turns the
  // help on.
  host.OpenScreen();
  ASSERT_EQ(PagesShown(), std::vector<int>{1});
  // The first page has no way back, and the search reports a missing child by throwing, not by
  // returning null.
  EXPECT_THROW(SceneObjectExtensions::FindChild(Page(1), "PrevButton"), Platform::NotFoundError);
  for (int n = 2; n <= 4; ++n) {
    host.Click(Page(n - 1), "NextButton");
    EXPECT_EQ(PagesShown(), std::vector<int>{n});
  }
  // Walks back from page four: with n = 3 the Prev button of page 4 is clicked and {3} is
  // expected, down to n = 1, where page 2 leads to page 1.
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
  // Closed on page three, before the end, so the help must still count as unread.
  host.Click(Page(3), "CloseButton");
  EXPECT_TRUE(PagesShown().empty());
  EXPECT_EQ(Pref("pref.help_at_startup"), "True");

  host.OpenScreen();
  host.driver.StepFrame();
  ASSERT_EQ(PagesShown(), std::vector<int>{1}) << "the next screen opening shows the help again";
  // Three clicks on Next, on pages 1, 2 and 3, bring up page 4, whose OK button is the one that
  // stores "False".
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
  // Taken before the page is closed and used again after the second showing, so the listener count
  // below is that of the very same button.
  SceneObject& next = SceneObjectExtensions::FindChild(page, "NextButton");
  host.Click(page, "CloseButton");

  Main& main = Main::Instance();
  main.Theme->ConfigTheme("default", main.Theme->GetTheme("NightTheme"));
  main.Lang->PreferredLanguage = "de";
  // LanguageChanged is not called here, unlike in the other language tests, so the new texts have
  // to come from showing the page again.
  main.Lang->Initialize();
  OpenSettings();
  host.Click(SettingsDialog(), "HelpButton");

  // The expected title is read from the language file itself, so rewording the translation does
  // not break the test.
  const auto german = Platform::RecordMapper::LoadTree("i18n/locale-de");
  EXPECT_EQ(DialogsHost::Text(page, "Title"), german.at("HELP_1_TITLE").get<std::string>());
  const auto* panel = SceneObjectExtensions::FindChild(page, "Panel").GetComponent<Platform::Image>();
  const auto night = main.Theme->GetTheme("NightTheme");
  EXPECT_EQ(panel->color.r, night->Background.r);
  EXPECT_EQ(panel->color.b, night->Background.b);
  // Two showings, one listener: a page that bound its buttons at each showing would have two by
  // now.
  EXPECT_EQ(next.GetComponent<Platform::Button>()->ListenerCount(), 1u);
  host.Click(page, "NextButton");
  EXPECT_EQ(PagesShown(), std::vector<int>{2});
}

}  // namespace

// The motion and vibration switches flip their preference and their On/Off display, and a restart
// (a new store over the saved folder, a new screen) shows them as they were left.
TEST_F(DialogsSettings, MotionAndVibrationSwitchesFlipTheirPreferencesAndComeBackAfterARestart) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  // Must come before the opening: without a motor the vibration switch is hidden and could not be
  // clicked.
  host.runtime.GetDevice().SetCanVibrate(true);
  host.OpenScreen();
  OpenSettings();
  struct Switch {
    const char* button;
    const char* key;
  };
  const Switch switches[] = {{"MotionButton", "app.settings_motion"}, {"HapticsButton", "app.settings_haptics"}};
  // Looks for On and Off under the given switch, because each switch has a pair with these same
  // names and a search from the dialog could find another switch's pair.
  auto shows = [this](const char* button) {
    SceneObject& on =
        SceneObjectExtensions::FindChild(SceneObjectExtensions::FindChild(SettingsDialog(), button), "On", true);
    SceneObject& off =
        SceneObjectExtensions::FindChild(SceneObjectExtensions::FindChild(SettingsDialog(), button), "Off", true);
    EXPECT_NE(on.ActiveSelf(), off.ActiveSelf()) << button << ": exactly one of On and Off";
    return on.ActiveSelf();
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.button);
    // An empty string means that nothing is stored. The display is on all the same, so the default
    // is worked out and not written to the store.
    EXPECT_EQ(Pref(s.key), "") << "never chosen";
    EXPECT_TRUE(shows(s.button)) << "on until chosen, where the device asks for nothing else";
    // Ends on "False", the opposite of the default, so that the check after the restart can tell a
    // saved choice from a missing one.
    for (const char* expected : {"False", "True", "False"}) {
      host.Click(SettingsDialog(), s.button);
      EXPECT_EQ(Pref(s.key), expected);
      EXPECT_EQ(shows(s.button), std::string(expected) == "True");
    }
  }
  EXPECT_EQ(Pref("app.settings_sound"), "True") << "the other switches are left alone";

  // The order matters. Saving comes first because the new store reads the folder when it is built.
  // The assignment then frees the old store, so the current pointer has to be moved to the new one
  // before the next screen opens.
  host.Prefs().Save();
  host.prefs = std::make_unique<Platform::PreferenceStore>(host.prefsFolder.Path());
  Platform::PreferenceStore::SetCurrent(host.prefs.get());
  host.OpenScreen();
  OpenSettings();
  for (const Switch& s : switches) EXPECT_FALSE(shows(s.button)) << s.button << " after the restart";
}

// The three switches say their state in words, in the player's language, and Enter on one says it
// again with the new state while the focus stays on it.
TEST_F(DialogsSettings, EverySwitchShowsItsStateInWordsAndSaysTheNewOneWhenPressed) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.runtime.GetDevice().SetCanVibrate(true);
  host.OpenScreen();
  struct Case {
    const char* language;
    const char* button;
    const char* state;
    const char* on;
    const char* off;
    const char* saidOff;
  };
  // The spoken text is the switch's label, a comma and the new state, as in "Sound, Off". The
  // state words differ by language and by switch, as the French and Spanish rows show.
  const Case cases[] = {
      {"en", "SoundButton", "SoundStateText", "On", "Off", "Sound, Off"},
      {"en", "MotionButton", "MotionStateText", "On", "Off", "Animations, Off"},
      {"en", "HapticsButton", "HapticsStateText", "On", "Off", "Vibration, Off"},
      {"fr", "MotionButton", "MotionStateText", "Activées", "Désactivées", "Animations, Désactivées"},
      {"es", "HapticsButton", "HapticsStateText", "Activada", "Desactivada", "Vibración, Desactivada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.button);
    Main::Instance().Lang->PreferredLanguage = c.language;
    Main::Instance().Lang->Initialize();
    Main::Instance().LanguageChanged();
    OpenSettings();
    host.driver.StepFrame();
    SceneObject& button = SceneObjectExtensions::FindChild(SettingsDialog(), c.button);
    EXPECT_EQ(DialogsHost::Text(button, c.state), c.on);
    // Tab moves the focus on until it reaches the switch. The limit of 12 presses keeps a switch
    // that cannot be reached from looping forever; the two assertions after the loop then fail
    // instead.
    for (int i = 0;
         i < 12 && (host.driver.Focus().Focused() == nullptr || &host.driver.Focus().Focused()->Object() != &button);
         ++i) {
      host.driver.ReleaseKey(Platform::Key::Tab);
      host.driver.StepFrame();
    }
    ASSERT_NE(host.driver.Focus().Focused(), nullptr);
    // Compares addresses, so another object of the same name would not pass.
    ASSERT_EQ(&host.driver.Focus().Focused()->Object(), &button);
    host.driver.ReleaseKey(Platform::Key::Enter);
    host.driver.StepFrame();
    EXPECT_EQ(DialogsHost::Text(button, c.state), c.off);
    // The state must be spoken through the live channel, since the focus does not move and so no
    // newly focused control would announce it.
    EXPECT_EQ(host.runtime.GetDevice().LastSpoken(Platform::Speech::Live), c.saidOff);
    host.Click(SettingsDialog(), c.button);  // back on for the next case
    EXPECT_EQ(DialogsHost::Text(button, c.state), c.on);
    host.Click(SettingsDialog(), "CloseButton");
  }
}

// Where the device has no motor the vibration switch is not shown, and the rows under it move up
// to close the gap: the panel is one row shorter, and the moved rows still take their taps.
TEST_F(DialogsSettings, WithoutAMotorTheVibrationSwitchIsHiddenAndTheRowsBelowCloseUp) {
  host.Prefs().SetString("pref.help_at_startup", "False");
  struct Layout {
    bool shown;
    float language;  // the language row's offset from the panel's top
    float panel;     // the panel's height
  };
  // Sets the motor before opening, as the rows are laid out for the device found then. Each call
  // replaces the scene, so the result holds plain numbers and no references into it.
  auto layoutWith = [this](bool motor) {
    host.runtime.GetDevice().SetCanVibrate(motor);
    host.OpenScreen();
    OpenSettings();
    // Inactive objects are included, because on the device without a motor the switch exists but
    // is hidden.
    SceneObject& haptics = SceneObjectExtensions::FindChild(SettingsDialog(), "HapticsButton", true);
    SceneObject& language = SceneObjectExtensions::FindChild(SettingsDialog(), "LanguageButton");
    return Layout{haptics.ActiveSelf(), language.Rect()->anchoredPosition.y, haptics.Parent()->Rect()->sizeDelta.y};
  };
  const Layout phone = layoutWith(true);
  // Measured last on purpose: its screen is the one still open when the moved language row is
  // tapped at the end.
  const Layout desktop = layoutWith(false);
  EXPECT_TRUE(phone.shown);
  EXPECT_FALSE(desktop.shown);
  EXPECT_GT(desktop.language, phone.language) << "moved up";
  // If the hidden row took 100 units, the language row would go from -500 to -400 and the panel
  // from 900 to 800: both differences are 100.
  EXPECT_FLOAT_EQ(phone.panel - desktop.panel, desktop.language - phone.language) << "by the row it left";

  host.Click(SettingsDialog(), "LanguageButton");
  EXPECT_TRUE(host.Settings("LanguageDialog").ActiveSelf()) << "the moved row still takes its taps";
}
