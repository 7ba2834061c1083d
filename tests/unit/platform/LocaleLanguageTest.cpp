/*
 * Checks how locale names, and separate language and region codes, are turned into the numbers of
 * a language table. Both tests compare plain return values, with no set-up or shared state.
 */
#include "platform/media/LocaleLanguage.h"

#include <gtest/gtest.h>

using Platform::LocaleLanguage;

namespace {

TEST(LocaleLanguageTest, LocaleNamesGiveTheLanguageTableNumbers) {
  struct Case {
    const char* locale;
    int number;
  };
  // Codeset and modifier are cut off, "_" and "-" both separate, and old codes such as "iw" and
  // "in" give the same number as "he" and "id". A name must match as a whole code: "english"
  // begins with "en" but ends at 42 like other unknown names.
  const Case cases[] = {
      {"en_US.UTF-8", 10}, {"de_DE.UTF-8@euro", 15},
      {"fr", 14},          {"pt-BR", 28},
      {"he_IL", 17},       {"iw", 17},
      {"id_ID", 20},       {"in", 20},
      {"nb_NO", 26},       {"be_BY", 3},
      {"hu_HU", 18},       {"sr_RS", 31},
      {"zh_TW.UTF-8", 41}, {"zh-Hant-HK", 41},
      {"zh_CN", 40},       {"zh-Hans", 40},
      {"zh", 6},           {"EN_gb", 10},
      {"C", 42},           {"POSIX", 42},
      {"C.UTF-8", 42},     {"", 42},
      {"xx_YY", 42},       {"english", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(LocaleLanguage::FromLocaleName(c.locale), c.number) << c.locale;
}

TEST(LocaleLanguageTest, CodesIgnoreLetterCaseAndRegionOnlyMattersForChinese) {
  EXPECT_EQ(LocaleLanguage::FromCodes("JA", "JP"), 22);
  EXPECT_EQ(LocaleLanguage::FromCodes("es", "MX"), 34);
  EXPECT_EQ(LocaleLanguage::FromCodes("zh", "tw"), 41);
  EXPECT_EQ(LocaleLanguage::FromCodes("zh", "SG"), 40);
  // Without a region, Chinese has a number of its own, different from both the "tw" and the "SG"
  // one.
  EXPECT_EQ(LocaleLanguage::FromCodes("zh", ""), 6);
}

}  // namespace
