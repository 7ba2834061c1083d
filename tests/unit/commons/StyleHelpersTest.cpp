#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyleTestSupport.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/StyleHelper.h"
#include "commons/ui/TextCase.h"
#include "platform/core/Errors.h"

using Commons::UI::ColorHelper;
using Commons::UI::StyleHelper;
using Commons::UI::TextCase;
using Commons::UI::Theme;
using Platform::Color;
using StyleTest::SameColor;

namespace {

TEST(ColorHelper, HexDigitsInEitherCase) {
  const Color orange{1, 128.0f / 255.0f, 0, 1};
  EXPECT_TRUE(SameColor(orange, ColorHelper::HEXToRGB("FF8000")));
  EXPECT_TRUE(SameColor(orange, ColorHelper::HEXToRGB("ff8000")));
  EXPECT_TRUE(SameColor({0.0f, 171.0f / 255.0f, 205.0f / 255.0f, 1}, ColorHelper::HEXToRGB("00aBCd")));
}

TEST(ColorHelper, RefusesMalformedColours) {
  for (const char* wrongLength : {"#FF8000", "FFF", "", "FF80001"}) {
    try {
      ColorHelper::HEXToRGB(wrongLength);
      ADD_FAILURE() << wrongLength << " was accepted";
    } catch (const Platform::ArgumentError& e) {
      EXPECT_STREQ(e.what(), "Length must be equal to 6") << wrongLength;
    }
  }
  for (const char* notHex : {"GG0000", "0x0000", "FF 000", "-10000", "FF800g"})
    EXPECT_THROW(ColorHelper::HEXToRGB(notHex), Platform::FormatError) << notHex;
}

TEST(ColorHelper, ContrastDropsAlphaAndTransparencyKeepsChannels) {
  const Color c{0.5f, 0.2f, 1.0f, 0.3f};
  EXPECT_TRUE(SameColor({0.25f, 0.1f, 0.5f, 1}, ColorHelper::ContrastRatio(c, 0.5f)));
  EXPECT_TRUE(SameColor({0.5f, 0.2f, 1.0f, 0.8f}, ColorHelper::TransparencyRatio(c, 0.8f)));
}

TEST(StyleHelper, InverseOnlyReplacesTextsCloseToTheirBackground) {
  const Color back{1, 0, 0, 1};  // channel sum 1
  const Color white = Color::White(), black = Color::Black();
  const struct {
    Color front;  // channel sums give d = sum(front) - 1
    Color expected;
  } cases[] = {
      {{0.5f, 0, 0, 1}, {0.5f, 0, 0, 1}},    // d = -0.5: unchanged
      {{0.75f, 0, 0, 1}, white},             // d = -0.25
      {{0, 1, 0, 0.2f}, {0, 1, 0, 0.2f}},    // d = 0: unchanged, alpha plays no part
      {{1, 0.25f, 0, 1}, black},             // d = 0.25
      {{1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},    // d = 0.5: unchanged
      {{0, 0, 0, 1}, black},                 // d = -1: far enough, unchanged
  };
  for (const auto& c : cases)
    EXPECT_TRUE(SameColor(c.expected, StyleHelper::Inverse(back, c.front))) << ::testing::PrintToString(c.front);
}

TEST(StyleHelper, StyleWordsFromNames) {
  using Words = std::vector<std::string>;
  const struct {
    const char* name;
    Words words;
  } cases[] = {
      {"OkButton style=button_raised_large", {"button", "raised", "large"}},
      {"Card Style=Title_Accent", {"title", "accent"}},
      {"a style=x style=y", {"y"}},
      {"a xstyle=z", {}},
      {"style=style=a", {"a"}},
      {"Plain", {}},
      {"Lone style=", {""}},
      {"Gap style=a__b", {"a", "", "b"}},
      {"Two  spaces style=x", {"x"}},
      {"Text i18n=ok style=body1 theme=dark", {"body1"}},
  };
  for (const auto& c : cases) {
    Platform::SceneObject go(c.name);
    EXPECT_EQ(StyleHelper::GetTagsFromName(&go, "style="), c.words) << c.name;
  }
  EXPECT_TRUE(StyleHelper::GetTagsFromName(nullptr, "style=").empty());
  Platform::SceneObject upper("X style=a");
  EXPECT_TRUE(StyleHelper::GetTagsFromName(&upper, "STYLE=").empty()) << "the prefix is not lower-cased";
}

TEST(StyleHelper, IntentionColours) {
  Theme theme;
  theme.Text = {0.1f, 0.1f, 0.1f, 1};
  theme.Background = {0.9f, 0.9f, 0.9f, 1};
  theme.Warning = {1, 0, 0, 1};
  theme.Primary = {0, 0, 1, 1};
  theme.Accent = {1, 1, 0, 1};

  const auto warned = StyleHelper::BuildIntentionColors({"accent", "warning"}, theme);
  EXPECT_TRUE(SameColor(theme.Warning, warned[0].Text));
  EXPECT_TRUE(SameColor(Color::Clear(), warned[0].Background));
  EXPECT_TRUE(SameColor(theme.Warning, warned[1].Background));
  EXPECT_TRUE(SameColor(StyleHelper::Inverse(theme.Warning, theme.Text), warned[1].Text));
  EXPECT_TRUE(SameColor(Color::Clear(), warned[1].Primary));

  EXPECT_TRUE(SameColor(theme.Primary, StyleHelper::BuildIntentionColors({"toolbar"}, theme)[0].Text));
  EXPECT_TRUE(SameColor(theme.Primary, StyleHelper::BuildIntentionColors({"accent", "primary"}, theme)[1].Background));
  EXPECT_TRUE(SameColor(theme.Accent, StyleHelper::BuildIntentionColors({"accent"}, theme)[0].Text));

  const auto plain = StyleHelper::BuildIntentionColors({"raised", ""}, theme);
  for (const Theme& entry : plain) {
    EXPECT_TRUE(SameColor(theme.Text, entry.Text));
    EXPECT_TRUE(SameColor(theme.Background, entry.Background));
  }
}

TEST(TextCase, CapitalsOfTheGamesLanguages) {
  const struct {
    const char* text;
    const char* upper;
    const char* first;
  } cases[] = {
      {"play", "PLAY", "Play"},
      {"", "", ""},
      {"paramètres", "PARAMÈTRES", "Paramètres"},
      {"écran", "ÉCRAN", "Écran"},
      {"größe", "GRÖSSE", "Größe"},
      {"zamknięte łódź", "ZAMKNIĘTE ŁÓDŹ", "Zamknięte łódź"},
      {"ÿ ı ĳ", "Ÿ I Ĳ", "Ÿ ı ĳ"},
      {"日本 ok", "日本 OK", "日本 ok"},
      {"\xC3", "\xC3", "\xC3"},  // a truncated sequence passes through
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextCase::ToUpper(c.text), c.upper) << c.text;
    EXPECT_EQ(TextCase::CapitalizeFirst(c.text), c.first) << c.text;
  }
}

}  // namespace
