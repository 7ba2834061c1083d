/*
 * Checks the mapping from language numbers to code text, including the fallback to "EN" for
 * numbers outside the table.
 */
#include "commons/ui/LanguageCodes.h"

#include <gtest/gtest.h>

#include <climits>

using Commons::UI::LanguageCodes;

namespace {

TEST(LanguageCodes, MapsEveryKnownNumber) {
  const char* expected[] = {"AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
                            "FR", "DE", "EL", "IW", "EN", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
                            "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "EN", "ZH-TW"};
  // The number is the index into the expected list, so the bound must stay equal to its 42
  // entries.
  for (int n = 0; n < 42; ++n) EXPECT_EQ(LanguageCodes::ISO(n), expected[n]) << n;
}

TEST(LanguageCodes, NotableAndUnknownNumbers) {
  // The fallback is tried on both sides of the range, at its nearest neighbours -1 and 42 and at
  // the integer limits.
  const struct {
    int number;
    const char* code;
  } cases[] = {
      {18, "EN"},     // Hungarian has no code of its own
      {40, "EN"},     // nor simplified Chinese
      {41, "ZH-TW"},  // the one code longer than two letters
      {17, "IW"},    {20, "IN"}, {3, "BY"}, {42, "EN"}, {43, "EN"}, {INT_MAX, "EN"}, {-1, "EN"}, {INT_MIN, "EN"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageCodes::ISO(c.number), c.code) << c.number;
}

}  // namespace
