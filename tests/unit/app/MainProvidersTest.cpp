// The root's provider set-up over the shipped resources, and the shipped themes' contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/PlayerPrefsHelper.h"
#include "app/ThemeDataloader.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/StyleHelper.h"
#include "commons/ui/StyleProvider.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sprite.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using Commons::UI::ColorHelper;
using Commons::UI::StyleHelper;
using Commons::UI::StyleProvider;
using Platform::Color;

namespace {

// Shipped resources (or a fixture folder), fresh preferences, a runtime for the device; restores
// Globals::THEME.
class ProvidersTest : public ::testing::Test {
 protected:
  // Puts the stores in place before the test body runs, since the Init functions of Main take the
  // current ones. The resource folder is a parameter so that derived fixtures can use a damaged
  // one.
  explicit ProvidersTest(std::filesystem::path resources = Platform::ResourceStore::DefaultRoot())
      : store(std::move(resources)), prefs(prefsFolder.Path()) {
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::PreferenceStore::SetCurrent, &prefs)
        .Keep(Globals::THEME);
  }

  Platform::Runtime runtime;
  Platform::ResourceStore store;
  // Must stand before prefs, whose constructor takes the path of this folder.
  TestSupport::TempFolder prefsFolder;
  Platform::PreferenceStore prefs;
  // Stays the last member: it is destroyed first, so the former stores are current again before
  // store and prefs go.
  TestSupport::ScopedGlobals globals;
};

// The channels may differ by rounding, far less than one hex step of 1/255, about 0.004. Alpha has
// to match exactly.
bool Same(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f && a.a == b.a;
}

TEST_F(ProvidersTest, ThemeProviderHoldsTheButtonSpritesAndEveryThemeOfTheFile) {
  // Set before the provider is built, because building it reads the chosen name to decide what
  // "default" stands for.
  Globals::THEME = "TesselleTheme";
  auto provider = Main::InitThemeProvider();
  // The provider comes back as a more general type, so the sprites are reached by a cast. The
  // pointer owns nothing and is valid only while provider lives.
  auto* styles = dynamic_cast<StyleProvider*>(provider.get());
  ASSERT_NE(styles, nullptr);

  const auto rounded = styles->SpriteScaled("Raised", {});
  ASSERT_NE(rounded, nullptr);
  EXPECT_FALSE(rounded->Border().IsZero()) << "the rounded sprite is nine-sliced";
  for (const char* size : {"small", "large", "extralarge"})
    EXPECT_EQ(styles->SpriteScaled("Raised", {size}), rounded) << "one sprite for every raised size";

  std::vector<std::shared_ptr<Platform::Sprite>> circles;
  for (const char* size : {"small", "", "large", "extralarge"}) circles.push_back(styles->SpriteScaled("FAB", {size}));
  for (std::size_t i = 0; i < circles.size(); ++i) {
    ASSERT_NE(circles[i], nullptr) << i;
    // The sizes double along the list: 32, 64, 128 and 256 for the indices 0 to 3.
    EXPECT_EQ(circles[i]->Width(), 32 << i);
  }

  const ThemeDatas file = ThemeDataloader().Load();
  // The provider lists "default" first and then the rows in the order of the file, which is the
  // order built up here for the comparison.
  std::vector<std::string> names = {"default"};
  for (const ThemeData& row : file.themes) {
    names.push_back(row.name);
    const auto theme = provider->GetTheme(row.name);
    EXPECT_TRUE(Same(ColorHelper::HEXToRGB(row.Text), theme->Text)) << row.name;
    EXPECT_TRUE(Same(ColorHelper::HEXToRGB(row.Background), theme->Background)) << row.name;
    EXPECT_TRUE(Same(ColorHelper::HEXToRGB(row.Warning), theme->Warning)) << row.name;
    EXPECT_TRUE(Same(ColorHelper::HEXToRGB(row.Primary), theme->Primary)) << row.name;
    EXPECT_TRUE(Same(ColorHelper::HEXToRGB(row.Accent), theme->Accent)) << row.name;
  }
  EXPECT_EQ(provider->GetThemes(), names);
  EXPECT_EQ(provider->GetTheme("default"), provider->GetTheme("TesselleTheme"));
}

// The log's lines while it lives.
struct LogLines {
  // The sink captures this, so the object has to stay where it was built; its ScopedGlobals member
  // already rules out copying and moving it.
  LogLines() {
    globals.Set(&Platform::Log::SetSink,
                [this](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  std::vector<std::string> lines;
  // Declared after lines, so the former sink is back before the vector it writes to is destroyed.
  TestSupport::ScopedGlobals globals;
};

TEST_F(ProvidersTest, DefaultFollowsTheChosenThemeAndAThemeNoLongerInTheFileGivesWayToTheFirst) {
  // This first provider only serves to learn the names: names[0] is "default" and names[1] is the
  // first theme of the file.
  const std::vector<std::string> names = Main::InitThemeProvider()->GetThemes();
  // With three names the file has at least two themes, so the last one chosen below is not also
  // the first, which an unknown name falls back to.
  ASSERT_GE(names.size(), 3u);
  Globals::THEME = names.back();
  auto chosen = Main::InitThemeProvider();
  EXPECT_EQ(chosen->GetTheme("default"), chosen->GetTheme(names.back()));

  // The first differs from a real name only in case, the second is in no row, and "default" is an
  // entry of the provider but not a theme of the file.
  for (const char* stored : {"tesselletheme", "RetiredTheme", "default"}) {  // names are exact
    SCOPED_TRACE(stored);
    Globals::THEME = stored;
    // A new log for each name, started after the provider above was built, so its single line
    // comes from this call alone.
    LogLines log;
    auto unknown = Main::InitThemeProvider();
    EXPECT_EQ(unknown->GetTheme("default"), unknown->GetTheme(names[1]))
        << "the file's first theme, not the built-in one";
    EXPECT_EQ(Globals::THEME, names[1]) << "so the theme chooser marks it";
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

// TEST_F builds its fixture without arguments, so each damaged folder gets a small class below
// that passes its name here.
class FixtureThemesTest : public ProvidersTest {
 protected:
  explicit FixtureThemesTest(const char* fixture)
      : ProvidersTest(std::filesystem::path(TESSELLE_FIXTURES) / "app" / fixture) {}
};

class BadThemeTest : public FixtureThemesTest {
 protected:
  BadThemeTest() : FixtureThemesTest("badtheme") {}
};

TEST_F(BadThemeTest, ARowWithABadColourIsSkippedWithOneLineAndTheOthersStay) {
  Globals::THEME = "TesselleTheme";
  LogLines log;
  auto provider = Main::InitThemeProvider();
  EXPECT_EQ(provider->GetThemes(), (std::vector<std::string>{"default", "ForestTheme"}));
  EXPECT_EQ(provider->GetTheme("default"), provider->GetTheme("ForestTheme")) << "the chosen theme was the bad row";
  // One line must name the file, the row, the member and the reason together; the same words
  // spread over several lines do not count.
  const auto errors = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
    return line.find("themes") != std::string::npos && line.find("TesselleTheme") != std::string::npos &&
           line.find("Accent") != std::string::npos && line.find("Length must be equal to 6") != std::string::npos;
  });
  EXPECT_EQ(errors, 1) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(Main::LoadButton("square-rounded-32")->Sprite, nullptr) << "a missing sprite is no error";
}

class NoThemesTest : public FixtureThemesTest {
 protected:
  NoThemesTest() : FixtureThemesTest("nothemes") {}
};

TEST_F(NoThemesTest, AFileWithoutThemesLeavesTheBuiltInOne) {
  Globals::THEME = "TesselleTheme";
  auto provider = Main::InitThemeProvider();
  EXPECT_EQ(provider->GetTheme("default"), StyleProvider::defaultTheme());
  // Unlike a retired name, the choice is left as it was, since the file has no first theme to put
  // in its place.
  EXPECT_EQ(Globals::THEME, "TesselleTheme");
}

TEST_F(ProvidersTest, TranslationProviderTakesTheStoredLanguageElseTheDevices) {
  prefs.SetString(PlayerPrefsHelper::LANG, "fr");
  auto stored = Main::InitTranslateProvider();
  EXPECT_EQ(stored->PreferredLanguage, "fr");
  EXPECT_EQ(stored->FallbackLanguage, "en");
  ASSERT_NE(stored->core, nullptr);
  // Only the presence of a translation is checked, so the wording of the title may change freely.
  EXPECT_NE(stored->core->Translate("GAME_TITLE"), std::nullopt);
  EXPECT_FALSE(stored->Languages.empty());

  prefs.SetString(PlayerPrefsHelper::LANG, "");
  runtime.GetDevice().SetLanguage(15);  // German
  auto device = Main::InitTranslateProvider();
  // The device's code is kept in upper case, while a stored code such as "fr" is taken as written.
  EXPECT_EQ(device->PreferredLanguage, "DE");
  EXPECT_TRUE(device->core->HasTable("DE")) << "the upper-case code finds the lower-case file";
}

TEST_F(ProvidersTest, StoredCodeOutsideTheResourceFolderFallsBackToEnglish) {
  prefs.SetString(PlayerPrefsHelper::LANG, "../../etc/passwd");
  std::vector<std::string> lines;
  TestSupport::ScopedGlobals logged;
  logged.Set(&Platform::Log::SetSink, [&](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
  auto lang = Main::InitTranslateProvider();
  EXPECT_EQ(lines.size(), 1u);
  // The preferred language itself becomes "en", so the unusable code does not stay behind in the
  // provider.
  EXPECT_EQ(lang->PreferredLanguage, "en");
  EXPECT_NE(lang->core->Translate("GAME_TITLE"), std::nullopt);
}

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const Color& c) {
  // Turns a gamma-encoded channel into linear light: 0.5 becomes (0.555 / 1.055) to the power 2.4,
  // about 0.214. Alpha plays no part.
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. Black and white
  // give 1.05 / 0.05 = 21, and the added 0.05 keeps black from dividing by zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(WcagContrast, KnownPairs) {
  EXPECT_NEAR(Contrast(Color::Black(), Color::White()), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0, 1e-9);
  // A grey just under the 4.5 demanded of the themes below, so it shows that the formula is exact
  // enough near that limit.
  EXPECT_NEAR(Contrast(ColorHelper::HEXToRGB("777777"), Color::White()), 4.48, 0.01);
}

class ShippedThemes : public ProvidersTest {};

TEST_F(ShippedThemes, EveryTextIsReadableOnItsBackground) {
  const ThemeDatas file = ThemeDataloader().Load();
  int named = 0;
  bool hasDefault = false;
  for (const ThemeData& row : file.themes) {
    SCOPED_TRACE(row.name);
    if (row.name.find("Theme") != std::string::npos) ++named;
    hasDefault = hasDefault || row.name == "TesselleTheme";
    const Color text = ColorHelper::HEXToRGB(row.Text);
    EXPECT_GE(Contrast(text, ColorHelper::HEXToRGB(row.Background)), 4.5) << "Text on Background";
    // The type of the list comes from the first element, which is why only that one spells out
    // std::pair.
    for (const auto& [what, hex] :
         {std::pair{"Primary", row.Primary}, {"Warning", row.Warning}, {"Accent", row.Accent}}) {
      const Color fill = ColorHelper::HEXToRGB(hex);
      // Measures the colour that StyleHelper picks for writing on the fill, given the theme's text
      // colour, and not that text colour itself.
      EXPECT_GE(Contrast(StyleHelper::Inverse(fill, text), fill), 4.5) << "text on " << what;
    }
  }
  EXPECT_TRUE(hasDefault);
  EXPECT_GE(named, 4);
}

}  // namespace
