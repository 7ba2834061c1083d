/*
 * Checks colour parsing and adjustment, the choice of theme colours from words in object names,
 * and language-aware capitals. The style tests follow one chain: words are read from a name, the
 * words select an intention colour, and the text colour is then compared with its background and
 * replaced if needed. Colours are compared through SameColor from the shared test support. Each
 * test builds its own inputs, so order does not matter.
 */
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
  // Each pair of digits is one channel divided by 255: FF is 1, 80 is 128/255 and 00 is 0. Alpha
  // is not part of the text and is set to 1.
  const Color orange{1, 128.0f / 255.0f, 0, 1};
  EXPECT_TRUE(SameColor(orange, ColorHelper::HEXToRGB("FF8000")));
  EXPECT_TRUE(SameColor(orange, ColorHelper::HEXToRGB("ff8000")));
  EXPECT_TRUE(SameColor({0.0f, 171.0f / 255.0f, 205.0f / 255.0f, 1}, ColorHelper::HEXToRGB("00aBCd")));
}

TEST(ColorHelper, RefusesMalformedColours) {
  for (const char* wrongLength : {"#FF8000", "FFF", "", "FF80001"}) {
    // Length is checked before the digits: the text with a leading # is seven characters long and
    // reports its length, not its bad digit.
    try {
      ColorHelper::HEXToRGB(wrongLength);
      ADD_FAILURE() << wrongLength << " was accepted";
    } catch (const Platform::ArgumentError& e) {
      EXPECT_STREQ(e.what(), "Length must be equal to 6") << wrongLength;
    }
  }
  // All of these have six characters and get past the length check. A sign, a 0x prefix or a space
  // could slip through a lenient number parser, so each character has to be a hex digit.
  for (const char* notHex : {"GG0000", "0x0000", "FF 000", "-10000", "FF800g"})
    EXPECT_THROW(ColorHelper::HEXToRGB(notHex), Platform::FormatError) << notHex;
}

TEST(ColorHelper, ContrastDropsAlphaAndTransparencyKeepsChannels) {
  const Color c{0.5f, 0.2f, 1.0f, 0.3f};
  // Each colour channel is multiplied by the ratio, so 0.2 becomes 0.1, and alpha 0.3 is set to 1.
  // The other method does the reverse: it leaves the channels alone and puts the given 0.8 in
  // place of alpha.
  EXPECT_TRUE(SameColor({0.25f, 0.1f, 0.5f, 1}, ColorHelper::ContrastRatio(c, 0.5f)));
  EXPECT_TRUE(SameColor({0.5f, 0.2f, 1.0f, 0.8f}, ColorHelper::TransparencyRatio(c, 0.8f)));
}

TEST(StyleHelper, InverseOnlyReplacesTextsCloseToTheirBackground) {
  const Color back{1, 0, 0, 1};  // channel sum 1
  const Color white = Color::White(), black = Color::Black();
  // Closeness is the difference of channel sums, not of hue: green and red both sum to 1 and give
  // d = 0. A slightly darker text turns white and a slightly lighter one black, while d = 0 and
  // differences of 0.5 or more leave the colour as it was.
  const struct {
    Color front;  // channel sums give d = sum(front) - 1
    Color expected;
  } cases[] = {
      {{0.5f, 0, 0, 1}, {0.5f, 0, 0, 1}},  // d = -0.5: unchanged
      {{0.75f, 0, 0, 1}, white},           // d = -0.25
      {{0, 1, 0, 0.2f}, {0, 1, 0, 0.2f}},  // d = 0: unchanged, alpha plays no part
      {{1, 0.25f, 0, 1}, black},           // d = 0.25
      {{1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},  // d = 0.5: unchanged
      {{0, 0, 0, 1}, black},               // d = -1: far enough, unchanged
  };
  for (const auto& c : cases)
    EXPECT_TRUE(SameColor(c.expected, StyleHelper::Inverse(back, c.front))) << ::testing::PrintToString(c.front);
}

TEST(StyleHelper, StyleWordsFromNames) {
  using Words = std::vector<std::string>;
  // The name is lower-cased and split at spaces. A part that starts with the prefix yields its
  // words, split at underscores, and a later such part replaces an earlier one. A prefix inside a
  // word does not count. An empty style gives one empty word, whereas a name without a style gives
  // none.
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
  // The name becomes "x style=a" before the comparison, so a prefix in capitals cannot match.
  EXPECT_TRUE(StyleHelper::GetTagsFromName(&upper, "STYLE=").empty()) << "the prefix is not lower-cased";
}

TEST(StyleHelper, IntentionColours) {
  Theme theme;
  theme.Text = {0.1f, 0.1f, 0.1f, 1};
  theme.Background = {0.9f, 0.9f, 0.9f, 1};
  theme.Warning = {1, 0, 0, 1};
  theme.Primary = {0, 0, 1, 1};
  theme.Accent = {1, 1, 0, 1};

  // Two variants come back: entry 0 puts the intention colour on the text over a clear background,
  // entry 1 fills the background with it and adapts the text through Inverse. Warning wins over
  // accent although it stands later in the list, so the order of the words does not decide.
  const auto warned = StyleHelper::BuildIntentionColors({"accent", "warning"}, theme);
  EXPECT_TRUE(SameColor(theme.Warning, warned[0].Text));
  EXPECT_TRUE(SameColor(Color::Clear(), warned[0].Background));
  EXPECT_TRUE(SameColor(theme.Warning, warned[1].Background));
  EXPECT_TRUE(SameColor(StyleHelper::Inverse(theme.Warning, theme.Text), warned[1].Text));
  EXPECT_TRUE(SameColor(Color::Clear(), warned[1].Primary));

  // The word toolbar selects the primary colour just as primary does, and primary in turn goes
  // before accent.
  EXPECT_TRUE(SameColor(theme.Primary, StyleHelper::BuildIntentionColors({"toolbar"}, theme)[0].Text));
  EXPECT_TRUE(SameColor(theme.Primary, StyleHelper::BuildIntentionColors({"accent", "primary"}, theme)[1].Background));
  EXPECT_TRUE(SameColor(theme.Accent, StyleHelper::BuildIntentionColors({"accent"}, theme)[0].Text));

  // Words that name no intention leave the theme's own text and background in both variants.
  const auto plain = StyleHelper::BuildIntentionColors({"raised", ""}, theme);
  for (const Theme& entry : plain) {
    EXPECT_TRUE(SameColor(theme.Text, entry.Text));
    EXPECT_TRUE(SameColor(theme.Background, entry.Background));
  }
}

// Capitals and initials in every script the game ships, with the rules that differ by language.
TEST(TextCase, CapitalsOfTheGamesLanguages) {
  // Each row gives the language, the input, the text in capitals and the text with only its first
  // letter raised. Results can be longer than the input, as ß becomes SS, so capitals cannot be
  // written over the original text. In Greek, dropping the accent of "τσάι" would join its last
  // two vowels, hence the diaeresis in "ΤΣΑΪ".
  const struct {
    const char* language;
    const char* text;
    const char* upper;
    const char* first;
  } cases[] = {
      {"en", "play", "PLAY", "Play"},
      {"en", "", "", ""},
      {"fr", "paramètres écran cœur", "PARAMÈTRES ÉCRAN CŒUR", "Paramètres écran cœur"},
      {"de", "größe weiß", "GRÖSSE WEISS", "Größe weiß"},
      {"es", "¿salir del capítulo? año", "¿SALIR DEL CAPÍTULO? AÑO", "¿salir del capítulo? año"},
      {"pl", "zamknięte łódź żółw", "ZAMKNIĘTE ŁÓDŹ ŻÓŁW", "Zamknięte łódź żółw"},
      {"cs", "čeština zavřít růže ďábel", "ČEŠTINA ZAVŘÍT RŮŽE ĎÁBEL", "Čeština zavřít růže ďábel"},
      {"sv", "ångra läsa öl", "ÅNGRA LÄSA ÖL", "Ångra läsa öl"},
      // Turkish keeps the dot: i gives İ, ı gives I; other languages write I for i.
      {"tr", "geri al", "GERİ AL", "Geri al"},
      {"tr", "ileri çık ığdır", "İLERİ ÇIK IĞDIR", "İleri çık ığdır"},
      {"TR", "iyi", "İYİ", "İyi"},
      {"az", "isti", "İSTİ", "İsti"},
      {"en", "ileri", "ILERI", "Ileri"},
      // Dutch capitalises the digraph ij as one letter.
      {"nl", "ijsje", "IJSJE", "IJsje"},
      {"en", "ijsje", "IJSJE", "Ijsje"},
      // Greek capitals drop their accents; a diaeresis keeps accented vowel pairs apart; the word
      // "ή" keeps its accent; final sigma is a sigma. An initial keeps its accent.
      {"el", "ρυθμίσεις", "ΡΥΘΜΙΣΕΙΣ", "Ρυθμίσεις"},
      {"el", "έξοδος άκυρο ώρα όχι ύπνος ίσως", "ΕΞΟΔΟΣ ΑΚΥΡΟ ΩΡΑ ΟΧΙ ΥΠΝΟΣ ΙΣΩΣ", "Έξοδος άκυρο ώρα όχι ύπνος ίσως"},
      {"el", "ήχος", "ΗΧΟΣ", "Ήχος"},
      {"el", "τσάι κέικ άυλος", "ΤΣΑΪ ΚΕΪΚ ΑΫΛΟΣ", "Τσάι κέικ άυλος"},
      {"el", "είναι ευχή ουρά", "ΕΙΝΑΙ ΕΥΧΗ ΟΥΡΑ", "Είναι ευχή ουρά"},
      {"el", "ναι ή όχι", "ΝΑΙ Ή ΟΧΙ", "Ναι ή όχι"},
      {"el", "Άνοιξε το πλακίδιο-στόχο", "ΑΝΟΙΞΕ ΤΟ ΠΛΑΚΙΔΙΟ-ΣΤΟΧΟ", "Άνοιξε το πλακίδιο-στόχο"},
      {"el", "ϊ ΐ ΰ", "Ϊ Ϊ Ϋ", "Ϊ ΐ ΰ"},
      {"el", "ΐ", "Ϊ", "Ϊ\xCC\x81"},               // no composed capital: Ϊ and a combining accent
      {"en", "Ελληνικά", "ΕΛΛΗΝΙΚΑ", "Ελληνικά"},  // the script's rules hold in any language
      {"ru", "играть ёлка съешь", "ИГРАТЬ ЁЛКА СЪЕШЬ", "Играть ёлка съешь"},
      {"uk", "ґанок їжак єнот зрозуміло", "ҐАНОК ЇЖАК ЄНОТ ЗРОЗУМІЛО", "Ґанок їжак єнот зрозуміло"},
      {"uk", "об’єднуй", "ОБ’ЄДНУЙ", "Об’єднуй"},  // a three-byte apostrophe passes through
      {"en", "ÿ ı ĳ", "Ÿ I Ĳ", "Ÿ ı ĳ"},
      {"ja", "日本 ok", "日本 OK", "日本 ok"},
      {"en", "\xC3", "\xC3", "\xC3"},  // a truncated sequence passes through
  };
  for (const auto& c : cases) {
    // The language code works in either case: "TR" follows the same dotted i rule as "tr".
    EXPECT_EQ(TextCase::ToUpper(c.text, c.language), c.upper) << c.language << " " << c.text;
    // Only the very first character is considered. "¿salir" starts with a mark and stays
    // unchanged; the method does not go on to look for the first letter.
    EXPECT_EQ(TextCase::CapitalizeFirst(c.text, c.language), c.first) << c.language << " " << c.text;
  }
}

}  // namespace
