/*
 * Checks how a translated text is found and written into labels, using locale tables read from a
 * fixture folder. The test fixture makes a resource store on that folder current, after which a
 * provider is given a preferred language and initialized, and Apply sets the label of an object
 * either from an explicit key or from the tag in its name. A key is sought in the preferred
 * language, then in English, and if both fail the label stays as it was. The last tests feed
 * tables straight to the core provider or run without a language list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StyleTestSupport.h"
#include "commons/ui/TranslateUIProvider.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "support/ScopedGlobals.h"

using Commons::Lang::TranslateProvider;
using Commons::UI::TranslateUIProvider;
using Platform::SceneObject;
using Platform::TextLabel;

namespace {

class TranslateTest : public StyleTest::LiveTree {
 protected:
  explicit TranslateTest(const char* fixture = "i18n")
      : store(std::filesystem::path(TESSELLE_FIXTURES) / "commons" / fixture) {
    // The store is reached through a global, so it has to be current before Provider calls
    // Initialize.
    globals.Set(&Platform::ResourceStore::SetCurrent, &store);
  }

  TranslateUIProvider Provider(const std::string& preferred) {
    TranslateUIProvider lang;
    lang.PreferredLanguage = preferred;
    // Initialize works from PreferredLanguage, so the field must be set first; changing it later
    // has no effect until Initialize runs again.
    lang.Initialize();
    return lang;
  }
  // The component is used without a null check, so call this only for objects that carry a label.
  static std::string Text(const SceneObject& go) { return go.GetComponent<TextLabel>()->Text(); }

  // Members are destroyed in reverse order: globals goes first, while the store its setter was
  // given still exists.
  Platform::ResourceStore store;
  TestSupport::ScopedGlobals globals;
};

TEST_F(TranslateTest, PreferredThenEnglishThenTheLabelAsItWas) {
  const struct {
    const char* preferred;
    const char* key;
    const char* expected;
  } cases[] = {
      {"fr", "PLAY", "Jouer"},     {"fr", "ONLY_ENGLISH", "Only in English"},  // missing from French
      {"fr", "QUIT", "Quit"},                                                  // empty in French counts as missing
      {"fr", "NOWHERE", "before"},                                             // in neither table
      {"xx", "OK", "OK"},                                                      // no file at all for the language
      {"FR", "PLAY", "Jouer"},                                                 // the device default arrives upper case
      {"de", "PLAY", "Spielen"},                                               // file name in upper case, code in lower
      {"de", "OK", "OK"},
  };
  for (const auto& c : cases) {
    TranslateUIProvider lang = Provider(c.preferred);
    // A new object for each case, so a text left by the case before cannot pass for the fallback
    // "before".
    SceneObject& go = Root("Label");
    Label(go, 10, "before");
    lang.Apply(go, c.key);
    EXPECT_EQ(Text(go), c.expected) << c.preferred << " " << c.key;
  }
}

TEST_F(TranslateTest, TagsInNames) {
  // Neither the tag nor its key depends on case: i18n=ok and I18N=Ok both find "D'accord". With
  // two tags the first one counts, and its key ends where the next i18n= begins, even without a
  // space, so "playi18n=quit" still gives the key play.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"Title i18n=game_title style=title", "Tesselle"},
      {"OkLabel i18n=ok", "D'accord"},
      {"OkLabel I18N=Ok", "D'accord"},
      {"A i18n=play i18n=quit", "Jouer"},  // text up to the second tag
      {"A i18n=playi18n=quit", "Jouer"},
      {"Untagged", "before"},
      {"Empty i18n= style=x", "before"},
  };
  TranslateUIProvider lang = Provider("fr");
  for (const auto& c : cases) {
    SceneObject& go = Root(c.name);
    Label(go, 10, "before");
    lang.Apply(go, true, 10);
    EXPECT_EQ(Text(go), c.expected) << c.name;
  }
}

TEST_F(TranslateTest, WalkReachesNineLevelsBelowAndPassesObjectsWithoutLabels) {
  TranslateUIProvider lang = Provider("en");
  SceneObject& root = Root("Root i18n=play");  // tagged, but no label: skipped
  std::vector<SceneObject*> chain = {&root};
  // Index i in the chain lies i levels below the root. An untouched label reads "play" in lower
  // case, so "Play" proves that the walk got there.
  for (int i = 1; i <= 10; ++i) chain.push_back(&LabelChild(*chain.back(), "L i18n=play"));
  // Objects 3 to 9 hang below this one, so the check on the ninth also shows that the walk goes on
  // through an inactive parent.
  chain[2]->SetActive(false);
  lang.Apply(root, true, 10);
  EXPECT_EQ(root.GetComponent<TextLabel>(), nullptr);
  EXPECT_EQ(Text(*chain[9]), "Play");
  EXPECT_EQ(Text(*chain[10]), "play") << "ten levels below is out of reach";
  EXPECT_EQ(Text(*chain[2]), "Play") << "inactive objects are translated";

  // The last argument counts levels including the object itself: 10 covers the root and nine below
  // it, and 0 leaves even the object passed in alone.
  lang.Apply(*chain[10], true, 0);
  EXPECT_EQ(Text(*chain[10]), "play");
}

TEST_F(TranslateTest, LanguageListAndLookUpIgnoringCase) {
  TranslateUIProvider lang = Provider("en");
  ASSERT_EQ(lang.Languages.size(), 3u);
  EXPECT_EQ(lang.Languages[1].code, "fr");
  EXPECT_EQ(lang.Languages[1].label, "Français");
  ASSERT_TRUE(lang.Language("EN"));
  EXPECT_EQ(lang.Language("EN")->label, "English");
  EXPECT_FALSE(lang.Language("pt"));
}

TEST_F(TranslateTest, InitializeAgainLoadsTheNewLanguage) {
  TranslateUIProvider lang = Provider("fr");
  SceneObject& go = Root("L i18n=play");
  Label(go, 10);
  lang.Apply(go, true, 10);
  EXPECT_EQ(Text(go), "Jouer");
  lang.PreferredLanguage = "de";
  lang.Initialize();
  // The key is taken from the name again, not from the label, which by now reads "Jouer".
  lang.Apply(go, true, 10);
  EXPECT_EQ(Text(go), "Spielen");
  EXPECT_EQ(lang.Languages.size(), 3u) << "the list is rebuilt, not appended";
}

TEST_F(TranslateTest, CodeThatWouldLeaveTheResourceFolderFallsBackToEnglishWithOneLogLine) {
  std::vector<std::string> lines;
  // Declared after lines, so it is destroyed before the vector that the sink captures by
  // reference. The sink has to be in place before Provider, because the line is logged during
  // Initialize.
  TestSupport::ScopedGlobals logged;
  logged.Set(&Platform::Log::SetSink, [&](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
  TranslateUIProvider lang = Provider("../x");

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("../x"), std::string::npos) << lines[0];
  // Initialize writes the language it really uses back into the field.
  EXPECT_EQ(lang.PreferredLanguage, "en");
  SceneObject& go = Root("L i18n=play");
  Label(go, 10);
  lang.Apply(go, true, 10);
  EXPECT_EQ(Text(go), "Play");
}

TEST_F(TranslateTest, ADamagedTableIsLoggedOnceAndItsTextsComeFromEnglish) {
  std::vector<std::string> lines;
  TestSupport::ScopedGlobals logged;
  logged.Set(&Platform::Log::SetSink, [&](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
  TranslateUIProvider lang = Provider("it");  // its file ends in the middle of the object

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("i18n/locale-it"), std::string::npos) << lines[0];
  // A table that fails to parse is not kept in part; the language counts as having no texts.
  EXPECT_FALSE(lang.HasTexts("it"));
  EXPECT_TRUE(lang.HasTexts("en"));
  EXPECT_EQ(lang.PreferredLanguage, "en") << "so the chooser shows the language of the texts";
  SceneObject& go = Root("L i18n=play");
  Label(go, 10);
  lang.Apply(go, true, 10);
  EXPECT_EQ(Text(go), "Play");
}

TEST(TranslateProvider, TablesAreStoredByExactCode) {
  TranslateProvider core;
  core.PreferredLanguage = "fr";
  core.Translations("fr", std::string());
  core.Translations("fr", nullptr);
  EXPECT_FALSE(core.HasTable("fr")) << "missing or empty text stores nothing";
  core.Translations("en", R"({"A": "a", "N": 3})");
  core.Translations("fr", R"({"A": "old"})");
  core.Translations("fr", R"({"B": "b"})");
  // Had the two French tables been merged, this would give "old"; the answer comes from English
  // instead.
  EXPECT_EQ(core.Translate("A"), "a") << "the second table replaced the first";
  EXPECT_EQ(core.Translate("B"), "b");
  EXPECT_EQ(core.Translate("N"), std::nullopt) << "a number is not a text";
  // Codes are compared exactly at this level, although the UI provider accepts "FR" for the French
  // table.
  EXPECT_FALSE(core.HasTable("FR"));
  // Broken JSON and JSON whose root is not an object both throw here, while Initialize above logs
  // a damaged file and returns normally.
  EXPECT_THROW(core.Translations("de", "{\"A\": "), Platform::ResourceError);
  EXPECT_THROW(core.Translations("de", "[\"A\"]"), Platform::ResourceError);
}

// TEST_F needs a fixture that can be built without arguments, so the other folder is chosen by a
// subclass.
class TranslateWithoutListTest : public TranslateTest {
 protected:
  TranslateWithoutListTest() : TranslateTest("i18n-nolist") {}
};

TEST_F(TranslateWithoutListTest, MissingLanguageListGivesNoLanguages) {
  TranslateUIProvider lang = Provider("fr");
  EXPECT_TRUE(lang.Languages.empty());
  EXPECT_FALSE(lang.Language("en"));
  SceneObject& go = Root("L i18n=play");
  Label(go, 10);
  lang.Apply(go, true, 10);
  // Texts do not depend on the list: English still loads although no language is known.
  EXPECT_EQ(Text(go), "Play");
}

}  // namespace
