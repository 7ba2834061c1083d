// The language and theme choosers of the settings copy: their toggle lists, and a choice taking
// effect at once on the whole canvas, for the rest of the run and at the next screen opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogsHost.h"
#include "commons/ui/Language.h"
#include "commons/ui/Theme.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/ThemeDialog.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Log.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/Toggle.h"
#include "support/ResourceCopy.h"
#include "support/ScopedGlobals.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;

namespace {

::testing::AssertionResult SameColor(const Platform::Color& expected, const Platform::Color& actual) {
  // Exact comparison, alpha included: a theme's colour is expected to arrive unchanged, so no
  // tolerance is given.
  if (expected.r == actual.r && expected.g == actual.g && expected.b == actual.b && expected.a == actual.a)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << "), got (" << actual.r << ", " << actual.g << ", " << actual.b << ")";
}

// Works on the choosers inside the settings copy of a hosted screen. The constructor only stores a
// preference and leaves opening the screen to each test, since some must first set a language, a
// screen size or damaged resources. The list helpers ask the host for the dialog at every call, so
// after another OpenScreen they read the new dialog and not the old one.
class DialogsChoosers : public ::testing::Test {
 protected:
  DialogsChoosers() { host.Prefs().SetString("pref.help_at_startup", "False"); }

  // Opens a chooser from the settings dialog, as the player does.
  SceneObject& OpenChooser(const char* button, const char* dialog) {
    // The settings dialog has to be open before its button can be clicked, so a chooser opened
    // earlier must be closed before this is called again.
    host.Click(*host.screen, "SettingsButton");
    host.Click(host.Settings("SettingsDialog"), button);
    return host.Settings(dialog);
  }
  std::vector<Platform::Handle<SceneObject>> LanguageToggles() {
    return host.Settings("LanguageDialog").GetComponent<LanguageDialog>()->LanguageToggles;
  }
  std::vector<Platform::Handle<SceneObject>> ThemeToggles() {
    return host.Settings("ThemeDialog").GetComponent<ThemeDialog>()->Toggles;
  }
  static std::vector<std::string> Names(const std::vector<Platform::Handle<SceneObject>>& toggles) {
    std::vector<std::string> names;
    for (const auto& t : toggles) names.push_back(t->Name());
    return names;
  }
  // Returns every toggle that is on, not just the first, so a list with none or two on fails the
  // comparison too.
  static std::vector<std::string> On(const std::vector<Platform::Handle<SceneObject>>& toggles) {
    std::vector<std::string> on;
    for (const auto& t : toggles)
      if (t->GetComponent<Platform::Toggle>()->IsOn()) on.push_back(t->Name());
    return on;
  }
  // Throws when the name is missing, which ends the test there instead of going on with a null
  // object. The result refers to the scene object, not to an element of the list, so a temporary
  // list may be passed.
  static SceneObject& ByName(const std::vector<Platform::Handle<SceneObject>>& toggles, const std::string& name) {
    for (const auto& t : toggles)
      if (t->Name() == name) return *t;
    throw std::runtime_error("no toggle " + name);
  }
  static std::string FirstLabel(const SceneObject& go) {
    return go.GetComponentInChildren<Platform::TextLabel>()->Text();
  }

  DialogsHost host;
};

TEST_F(DialogsChoosers, LanguageListHasOneToggleANamePerLanguageAndTheCurrentOneOnIgnoringCase) {
  struct Case {
    const char* preferred;
    std::vector<std::string> on;
    const char* value;  // what the value label names
  };
  // EN differs from the listed code only in case and must still turn on the en toggle.
  const Case cases[] = {
      {"EN", {"en"}, "English"},
      {"fr", {"fr"}, "Français"},
      // A device language we have no texts for: nothing is on and the label shows the code.
      {"hu", {}, "hu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preferred);
    // Each case needs a new screen, because a chooser that has built its list keeps it when shown
    // again.
    host.OpenScreen();
    Main& main = Main::Instance();
    Commons::UI::Language en, fr;
    en.code = "en";
    en.label = "English";
    fr.code = "fr";
    fr.label = "Français";
    // Replaced after the screen opens but before the chooser does, so the list is built from these
    // two languages.
    main.Lang->Languages = {en, fr};
    main.Lang->PreferredLanguage = c.preferred;

    // Read before the chooser opens: turning on the current language's toggle during building must
    // not count as a choice and store it.
    const std::string stored = host.Prefs().GetString("app.settings_lang");
    SceneObject& dialog = OpenChooser("LanguageButton", "LanguageDialog");
    const auto toggles = LanguageToggles();
    EXPECT_EQ(Names(toggles), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(FirstLabel(*toggles[1]), "Français");
    EXPECT_EQ(On(toggles), c.on);
    EXPECT_EQ(DialogsHost::Text(dialog, "LanguageValueText"), c.value);
    EXPECT_EQ(host.Prefs().GetString("app.settings_lang"), stored) << "building the list chooses nothing";
    // The toggles must be siblings of their hidden template, that is, in the same list.
    for (const auto& t : toggles)
      EXPECT_EQ(t->Parent(), SceneObjectExtensions::FindChild(dialog, "LanguageTogglePrefab", true).Parent());
  }
}

TEST_F(DialogsChoosers, ChoosingALanguageRetranslatesTheWholeCanvasAndHoldsForTheNextScreen) {
  host.OpenScreen();
  SceneObject& dialog = OpenChooser("LanguageButton", "LanguageDialog");
  // English must be on first, or the click on fr would change nothing and prove nothing.
  ASSERT_EQ(On(LanguageToggles()), std::vector<std::string>{"en"});
  host.driver.Click(ByName(LanguageToggles(), "fr").Path());

  // The expected texts come from the French file itself, so rewording it does not break the test.
  // A key missing there throws.
  const auto french = Platform::RecordMapper::LoadTree("i18n/locale-fr");
  const auto fr = [&](const char* key) { return french.at(key).get<std::string>(); };
  EXPECT_EQ(On(LanguageToggles()), std::vector<std::string>{"fr"});
  EXPECT_EQ(DialogsHost::Text(dialog, "LanguageValueText"), "Français");
  EXPECT_EQ(host.Prefs().GetString("app.settings_lang"), "fr");
  EXPECT_EQ(Main::Instance().Ads->Language, "fr") << "the next ads come in French";
  // Hidden parts too: a help page never shown, the hidden settings dialog and the screen itself.
  EXPECT_EQ(DialogsHost::Text(host.Settings("HelpDialog3"), "Title"), fr("HELP_3_TITLE"));
  EXPECT_EQ(DialogsHost::Text(host.Settings("SettingsDialog"), "Title"), fr("SETTINGS_TITLE"));
  EXPECT_EQ(DialogsHost::Text(*host.canvas, "Caption"), fr("GAME_TITLE"));
  EXPECT_EQ(DialogsHost::Text(*host.cardCopy, "Title"), fr("CARDS_TITLE"));

  host.Click(dialog, "OkButton");
  EXPECT_FALSE(dialog.ActiveSelf());
  EXPECT_FALSE(host.Settings("SettingsDialog").ActiveSelf()) << "the chooser does not reopen the settings";

  // Main is not reset, so this is the next screen of the same run and not a restart.
  host.OpenScreen();
  OpenChooser("LanguageButton", "LanguageDialog");
  EXPECT_EQ(On(LanguageToggles()), std::vector<std::string>{"fr"});
  EXPECT_EQ(DialogsHost::Text(host.Settings("SettingsDialog"), "Title"), fr("SETTINGS_TITLE"))
      << "the next screen's dialogs come up in French";
}

// The shipped resources with the French texts cut short, as a bad download or a bad edit leaves them.
TEST_F(DialogsChoosers, ALanguageWhoseFileIsDamagedIsNotChosenAndNothingChanges) {
  TestSupport::ResourceCopy copy;
  // The object is never closed and ends after a comma, so the file cannot be parsed although its
  // first entry looks whole.
  copy.Damage("i18n/locale-fr.json", "{\n  \"GAME_TITLE\": \"Tesselle\",\n");
  Platform::ResourceStore damaged(copy.Path());
  std::vector<std::string> errors;
  // Declared after the store and the error list, which the globals set here refer to, so both
  // outlive it.
  TestSupport::ScopedGlobals scoped;
  scoped.Set(&Platform::ResourceStore::SetCurrent, &damaged)
      .Set(&Platform::Log::SetSink, [&](Platform::Log::Level level, std::string_view line) {
        if (level == Platform::Log::Level::Error) errors.emplace_back(line);
      });

  host.OpenScreen();
  // The stored language and the title are noted before the click, to be compared after the failed
  // choice.
  const std::string stored = host.Prefs().GetString("app.settings_lang");
  SceneObject& dialog = OpenChooser("LanguageButton", "LanguageDialog");
  const std::string title = DialogsHost::Text(host.Settings("SettingsDialog"), "Title");
  host.driver.Click(ByName(LanguageToggles(), "fr").Path());
  EXPECT_EQ(On(LanguageToggles()), std::vector<std::string>{"en"});
  EXPECT_EQ(DialogsHost::Text(dialog, "LanguageValueText"), "English");
  EXPECT_EQ(DialogsHost::Text(host.Settings("SettingsDialog"), "Title"), title);
  // The choice must be refused in all places at once: the toggle, the labels, the language in use
  // and the stored preference.
  EXPECT_EQ(Main::Instance().Lang->PreferredLanguage, stored);
  EXPECT_EQ(host.Prefs().GetString("app.settings_lang"), stored);
  // One failed choice gives exactly one error, and it names the file that could not be read.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("i18n/locale-fr"), std::string::npos) << errors[0];

  // Stored from an earlier run, the damaged language leaves the game in English, not stopped.
  errors.clear();
  host.Prefs().SetString("app.settings_lang", "fr");
  // Unlike opening another screen, this starts over with a new Main, which has to take its
  // language from the preference just stored.
  Main::ResetForTests();
  host.OpenScreen();
  EXPECT_EQ(DialogsHost::Text(host.Settings("SettingsDialog"), "Title"), title);
  EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  OpenChooser("LanguageButton", "LanguageDialog");
  // The preference says fr while the texts are English, so the toggle has to follow the texts that
  // were loaded.
  EXPECT_EQ(On(LanguageToggles()), std::vector<std::string>{"en"}) << "the chooser names the language of the texts";
}

TEST_F(DialogsChoosers, ThemeListShowsOnlyThemesNamedSoEachPaintedInItsOwnColours) {
  host.OpenScreen();
  Main& main = Main::Instance();
  // A full copy of a listed theme, so only the name it is registered under can keep it out of the
  // list.
  auto night = std::make_shared<Commons::UI::Theme>(*main.Theme->GetTheme("NightTheme"));
  main.Theme->ConfigTheme("night", night);  // lacks the word: not listed

  SceneObject& dialog = OpenChooser("ThemeButton", "ThemeDialog");
  const auto toggles = ThemeToggles();
  EXPECT_EQ(Names(toggles),
            (std::vector<std::string>{"TesselleTheme", "NightTheme", "OceanTheme", "ForestTheme", "BlossomTheme"}));
  EXPECT_EQ(On(toggles), std::vector<std::string>{"TesselleTheme"});
  EXPECT_EQ(DialogsHost::Text(dialog, "ThemeValueText"), "Tesselle");
  // Starts at the second toggle, since each is compared with the one before it. Screen y grows
  // upwards, so the top edge of the lower toggle, y plus height, may at most touch the bottom edge
  // of the one above.
  for (std::size_t i = 1; i < toggles.size(); ++i) {
    const Platform::Rect above = toggles[i - 1]->Rect()->ScreenRect(), below = toggles[i]->Rect()->ScreenRect();
    EXPECT_LE(below.y + below.height, above.y) << "a column, one under the other: " << toggles[i]->Name();
  }
  for (const auto& toggle : toggles) {
    SCOPED_TRACE(toggle->Name());
    const auto theme = main.Theme->GetTheme(toggle->Name());
    const auto* label = toggle->GetComponentInChildren<Platform::TextLabel>();
    // In English the label is the theme's name without its ending: Night for NightTheme.
    EXPECT_EQ(label->Text() + "Theme", toggle->Name());
    EXPECT_TRUE(SameColor(theme->Text, label->color));
    // Every image in the toggle takes the theme's background, so each row previews its own theme
    // and not the current one.
    for (const auto* image : toggle->GetComponentsInChildren<Platform::Image>())
      EXPECT_TRUE(SameColor(theme->Background, image->color));
  }
}

TEST_F(DialogsChoosers, ChoosingAThemeRestylesTheCanvasAndHoldsForTheNextScreen) {
  host.OpenScreen();
  SceneObject& dialog = OpenChooser("ThemeButton", "ThemeDialog");
  host.driver.Click(ByName(ThemeToggles(), "NightTheme").Path());

  Main& main = Main::Instance();
  const auto night = main.Theme->GetTheme("NightTheme");
  // Compares pointers: the default entry is the chosen theme itself, not an equal copy.
  EXPECT_EQ(main.Theme->GetTheme("default"), night);
  EXPECT_EQ(On(ThemeToggles()), std::vector<std::string>{"NightTheme"});
  EXPECT_EQ(DialogsHost::Text(dialog, "ThemeValueText"), "Night");
  // The choice is kept twice, in the preferences and in the global theme name, and both must
  // agree.
  EXPECT_EQ(host.Prefs().GetString("app.settings_theme2"), "NightTheme");
  EXPECT_EQ(Globals::THEME, "NightTheme");
  // The hidden settings dialog and the card dialog copy are in the new colours already.
  for (SceneObject* hidden : {&host.Settings("SettingsDialog"), host.cardCopy}) {
    const auto* panel = SceneObjectExtensions::FindChild(*hidden, "Panel").GetComponent<Platform::Image>();
    EXPECT_TRUE(SameColor(night->Background, panel->color)) << hidden->Name();
  }

  host.OpenScreen();
  SceneObject& later = OpenChooser("ThemeButton", "ThemeDialog");
  EXPECT_EQ(On(ThemeToggles()), std::vector<std::string>{"NightTheme"});
  EXPECT_EQ(DialogsHost::Text(later, "ThemeValueText"), "Night");
}

TEST_F(DialogsChoosers, ThemeNamesAreInThePlayersLanguageAndFollowALanguageChange) {
  // Stored before the screen opens, so its dialogs are built in Russian from the start.
  host.Prefs().SetString("app.settings_lang", "ru");
  host.OpenScreen();
  const auto russian = Platform::RecordMapper::LoadTree("i18n/locale-ru");
  const auto greek = Platform::RecordMapper::LoadTree("i18n/locale-el");
  // Looks up the text expected for each toggle, in list order, so the result can be compared
  // directly with what is shown. Both helpers read the built toggles, so they are of use only once
  // the theme chooser has been opened.
  const auto names = [&](const nlohmann::json& table) {
    std::vector<std::string> texts;
    for (const auto& toggle : ThemeToggles()) texts.push_back(table.at(ThemeDialog::Key(toggle->Name())));
    return texts;
  };
  const auto shown = [&] {
    std::vector<std::string> texts;
    for (const auto& toggle : ThemeToggles()) texts.push_back(FirstLabel(*toggle));
    return texts;
  };

  SceneObject& themes = OpenChooser("ThemeButton", "ThemeDialog");
  EXPECT_EQ(shown(), names(russian));
  // Clicks the toggle component itself instead of going through the driver, unlike the tests
  // above.
  ByName(ThemeToggles(), "NightTheme").GetComponent<Platform::Toggle>()->Click();
  EXPECT_EQ(DialogsHost::Text(themes, "ThemeValueText"), russian.at("THEME_NIGHTTHEME"));
  host.Click(themes, "OkButton");

  SceneObject& languages = OpenChooser("LanguageButton", "LanguageDialog");
  ByName(LanguageToggles(), "el").GetComponent<Platform::Toggle>()->Click();
  host.Click(languages, "OkButton");
  // The theme chooser was closed before the language changed, so its labels are checked while it
  // is hidden.
  EXPECT_EQ(shown(), names(greek)) << "the built list is retranslated with the canvas";
  // The label naming the chosen theme is not part of the list and has to be retranslated too.
  EXPECT_EQ(DialogsHost::Text(themes, "ThemeValueText"), greek.at("THEME_NIGHTTHEME"));
}

// Fourteen languages make a tall list: on a 3:4 screen the chooser moves up and shrinks so that
// it stays clear of the banner strip and the top edge.
TEST_F(DialogsChoosers, ChoosersStayClearOfTheBannerStripOnA3To4Screen) {
  // Set before the screen opens, so that the dialogs are laid out for this size.
  host.runtime.SetScreenSize(1200, 1600);
  host.OpenScreen();
  for (const auto& [button, name] :
       {std::pair{"LanguageButton", "LanguageDialog"}, std::pair{"ThemeButton", "ThemeDialog"}}) {
    SCOPED_TRACE(name);
    SceneObject& dialog = OpenChooser(button, name);
    // Canvas units per screen pixel, the inverse of the canvas scale. At a scale of 0.5 it is 2,
    // and a toggle 60 pixels high counts as 120 units.
    const float units = 1.0f / host.canvas->WorldScale().y;
    const Platform::Rect panel = SceneObjectExtensions::FindChild(dialog, "Panel").Rect()->ScreenRect();
    EXPECT_GE(panel.y * units, 150) << "above the banner strip";
    // The limit is the screen's height of 1600 pixels turned into canvas units, less a margin of
    // 40.
    EXPECT_LE((panel.y + panel.height) * units, 1600 * units - 40) << "below the top edge";
    // One side is made a std::string so that the characters are compared and not two pointers.
    for (const auto& toggle : name == std::string("LanguageDialog") ? LanguageToggles() : ThemeToggles()) {
      const Platform::Rect r = toggle->Rect()->ScreenRect();
      // Shrinking the panel must not leave the last toggles hanging out below it.
      EXPECT_GE(r.y, panel.y) << toggle->Name();
      EXPECT_GE(r.height * units, 100) << toggle->Name() << " is still a thumb's height";
    }
    // Closed so that the next pass can reach the screen's settings button again.
    host.Click(dialog, "CloseButton");
  }
}

TEST_F(DialogsChoosers, ChooserShownAgainKeepsItsListAndIsRestyled) {
  host.OpenScreen();
  for (const auto& [button, name] :
       {std::pair{"LanguageButton", "LanguageDialog"}, std::pair{"ThemeButton", "ThemeDialog"}}) {
    SCOPED_TRACE(name);
    SceneObject& dialog = OpenChooser(button, name);
    // The list is the template's parent. The reference stays good through the closing, which only
    // hides the dialog.
    SceneObject& list =
        *SceneObjectExtensions::FindChild(
             dialog, std::string(name) == "LanguageDialog" ? "LanguageTogglePrefab" : "ThemeTogglePrefab", true)
             .Parent();
    const std::size_t children = list.ChildCount();
    host.Click(dialog, "CloseButton");

    Main& main = Main::Instance();
    // The theme is changed behind the closed dialog's back, without a choice being made, so only
    // showing it again can bring in the new colours.
    main.Theme->ConfigTheme("default", main.Theme->GetTheme("ForestTheme"));
    OpenChooser(button, name);
    // A second building would add toggles to those already there and raise the count.
    EXPECT_EQ(list.ChildCount(), children) << "not rebuilt";
    const auto* panel = SceneObjectExtensions::FindChild(dialog, "Panel").GetComponent<Platform::Image>();
    EXPECT_TRUE(SameColor(main.Theme->GetTheme("ForestTheme")->Background, panel->color));
    host.Click(dialog, "CloseButton");
    // Back to the first theme, or the second pass would build its chooser in the Forest colours
    // and its restyling would show no difference.
    main.Theme->ConfigTheme("default", main.Theme->GetTheme("TesselleTheme"));
  }
}

}  // namespace
