/*
 * Pins down the small language helpers, mostly by running tables of inputs through a pair of
 * opposite methods so that each row checks both answers. Text and joining cases treat null, an
 * empty optional and empty text as valid input with a defined result, while the contract cases
 * expect an exception for a missing value. The container cases check order and that an input is
 * left unchanged. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commons/lang/ArgumentMissingError.h"
#include "commons/lang/Arrays.h"
#include "commons/lang/Contract.h"
#include "commons/lang/InsertionOrderedMap.h"
#include "commons/lang/Joiner.h"
#include "commons/lang/Strings.h"
#include "platform/core/Errors.h"

using namespace Commons::Lang;

namespace {

TEST(Strings, EmptinessAndBlankness) {
  const char* missing = nullptr;
  // OptionalText takes a null pointer, nullopt and a literal alike, so one column can hold each
  // kind of missing text next to real text.
  const struct {
    OptionalText text;
    const char* label;
    bool nullOrEmpty;
    bool blank;
  } cases[] = {
      {missing, "null C string", true, true},
      {std::nullopt, "nullopt", true, true},
      {"", "empty", true, true},
      {" ", "one space", false, true},
      {" \t\r\n\v\f  ", "ASCII blanks", false, true},
      {"\xC2\xA0\xE3\x80\x80\xE2\x80\x83", "Unicode spaces", false, true},
      {"  a  ", "letter in spaces", false, false},
      {"\xC3\xA9", "non-space non-ASCII", false, false},
      {"\xC2", "truncated UTF-8", false, false},
  };
  for (const auto& c : cases) {
    // The label stands in for the text in failure output, because several rows are invisible or
    // not valid UTF-8.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Strings::IsNullOrEmpty(c.text), c.nullOrEmpty);
    EXPECT_EQ(Strings::IsNotNullOrEmpty(c.text), !c.nullOrEmpty);
    // Blank is the wider condition: a single space is blank but not empty. A truncated sequence
    // counts as content, so it is not blank.
    EXPECT_EQ(Strings::IsBlank(c.text), c.blank);
    EXPECT_EQ(Strings::IsNotBlank(c.text), !c.blank);
  }
  const std::string owned = "x";
  EXPECT_TRUE(Strings::IsNotBlank(owned));
  EXPECT_TRUE(Strings::IsBlank(std::optional<std::string>()));
}

TEST(Strings, ReplaceAllRemovesEveryRunOfWhiteSpace) {
  EXPECT_EQ(Strings::ReplaceAll(" a \t b\n\nc ", "a", "z"), "abc");  // the other arguments do nothing
  // Removal works on whole characters: the accented letter and the space after it both start with
  // a non-ASCII byte, yet only the space goes.
  EXPECT_EQ(Strings::ReplaceAll("caf\xC3\xA9\xC2\xA0ok"), "caf\xC3\xA9ok");
  EXPECT_EQ(Strings::ReplaceAll(nullptr), "");
  EXPECT_EQ(Strings::ReplaceAll("none"), "none");
}

TEST(Joiner, PutsTheSeparatorBetweenNeighboursOnly) {
  const Joiner comma = Joiner::On(", ");
  EXPECT_EQ(comma.separator, ", ");
  EXPECT_EQ(comma.Join({"a", "b", "c"}), "a, b, c");
  EXPECT_EQ(comma.Join({"only"}), "only");
  EXPECT_EQ(comma.Join(std::vector<std::string>{}), "");
  EXPECT_EQ(comma.Join({"a", nullptr, "c"}), "a, , c");  // a missing element is empty
  // A missing last element still gets its separator, so the result ends in ", " and the number of
  // separators stays one less than the number of elements.
  EXPECT_EQ(comma.Join(std::vector<std::optional<std::string>>{"x", std::nullopt}), "x, ");
  // A null separator acts as empty text.
  EXPECT_EQ(Joiner::On(nullptr).Join(std::vector<std::string>{"a", "b"}), "ab");
}

TEST(Arrays, BoundsAndAdd) {
  const std::vector<std::string> three = {"a", "b", "c"};
  // For three elements the valid indexes are 0 to 2; 3 is the first one past the end, and negative
  // indexes are out of bounds too.
  const struct {
    int index;
    bool inBound;
  } cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}, {INT32_MIN, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Arrays::InBound(three, c.index), c.inBound) << c.index;
    EXPECT_EQ(Arrays::OutOfBound(three, c.index), !c.inBound) << c.index;
  }
  // With no elements even index 0 is outside.
  EXPECT_TRUE(Arrays::OutOfBound(std::vector<std::string>{}, 0));

  EXPECT_EQ(Arrays::Add(std::vector<int>{}, 7), std::vector<int>{7});
  // Add returns a new vector; the last check would fail if it appended to its argument in place.
  const std::vector<int> original = {1, 2};
  EXPECT_EQ(Arrays::Add(original, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(original, (std::vector<int>{1, 2}));
}

TEST(Contract, RequiresThrowsTheNamedTypeOnlyWhenFalse) {
  EXPECT_NO_THROW(Contract::Requires<std::bad_alloc>(true));
  EXPECT_THROW(Contract::Requires<std::bad_alloc>(false), std::bad_alloc);
  EXPECT_THROW(Contract::Requires<Platform::ArgumentError>(false), Platform::ArgumentError);

  int value = 1;
  EXPECT_NO_THROW(Contract::RequiresNotNull(&value));
  EXPECT_THROW(Contract::RequiresNotNull(static_cast<int*>(nullptr)), ArgumentMissingError);
  EXPECT_THROW(Contract::RequiresNotNull(std::shared_ptr<int>()), ArgumentMissingError);
  // EXPECT_THROW also accepts a type derived from the named one, so this row holds for code that
  // catches the general argument error.
  EXPECT_THROW(Contract::RequiresNotNull(std::optional<int>()), Platform::ArgumentError);
  // Only the pointer is tested, not what it points to: a pointer to 0 passes.
  EXPECT_NO_THROW(Contract::RequiresNotNull(std::make_unique<int>(0)));
}

TEST(InsertionOrderedMap, WalksInInsertionOrderAndLooksUp) {
  InsertionOrderedMap<int, std::string> map = {{8, "eight"}, {0, "zero"}, {2, "two"}, {0, "again"}};
  EXPECT_EQ(map.Keys(), (std::vector<int>{8, 0, 2}));  // a repeat keeps its first place
  EXPECT_EQ(map.At(0), "again");
  map.Set(1, "one");
  // Setting a known key replaces its value in place, while the new key 1 went to the end. That
  // makes four entries: three distinct keys from the list plus one.
  map.Set(8, "EIGHT");
  std::vector<std::string> walked;
  for (const auto& [key, value] : map) walked.push_back(std::to_string(key) + value);
  EXPECT_EQ(walked, (std::vector<std::string>{"8EIGHT", "0again", "2two", "1one"}));
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(map.Find(5), nullptr);
  EXPECT_FALSE(map.Contains(5));
  try {
    map.At(5);
    // Reached only if At returns normally; without it a missing exception would let the test pass
    // unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const Platform::NotFoundError& e) {
    EXPECT_STREQ(e.what(), "no entry for key 5");
  }
}

}  // namespace
