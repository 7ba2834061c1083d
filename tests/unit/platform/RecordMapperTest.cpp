/*
 * Checks how JSON text becomes plain C++ records and how bad content is reported. Each record
 * lists its members in a templated Fields method, which hands a key and a reference to whatever
 * visitor the mapper passes in. Most tests map text into Root, whose nested Branch and Leaf
 * records bring in arrays, shared pointers, narrow integers and defaults, and then compare values
 * or error text. The last test goes through files instead, with a ResourceStore set as the current
 * one.
 */
#include "platform/core/RecordMapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/ResourceStore.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using Platform::RecordMapper;
using Platform::ResourceError;
using Platform::ResourceStore;

namespace {

class Leaf {
 public:
  // The defaults differ from the values the tests supply, so a member that was left alone can be
  // told from one that was filled.
  int require = -1;
  bool unlimited = false;
  double scale = 0.0;
  float alpha = 0.0f;
  std::string path = "unset";
  // Members go to the visitor by reference so that it can write to them. The text is the JSON key,
  // and it also appears in error paths.
  template <class V>
  void Fields(V& v) {
    v("require", require);
    v("unlimited", unlimited);
    v("scale", scale);
    v("alpha", alpha);
    v("path", path);
  }
};

class Branch {
 public:
  std::string name;
  // The mapper has to create a Leaf for each entry: even an empty {} gives a Leaf with its
  // defaults, not a null pointer.
  std::vector<std::shared_ptr<Leaf>> chapters;
  // The default is not empty, so a missing key (stays {9}) differs from a present array, which
  // replaces the contents instead of appending to them.
  std::vector<int> numbers = {9};
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("chapters", chapters);
    v("numbers", numbers);
  }
};

class Root {
 public:
  std::vector<Branch> acts;
  Leaf single;
  // The narrow types check that the range comes from the member itself: int8_t ends at 127, so 128
  // is refused, and uint16_t starts at 0, so -1 is.
  int8_t small = 0;
  uint16_t unsignedSmall = 0;
  template <class V>
  void Fields(V& v) {
    v("acts", acts);
    v("single", single);
    v("small", small);
    v("unsignedSmall", unsignedSmall);
  }
};

class Derived : public Leaf {
 public:
  std::string extra;
  // This hides the base's Fields and does not override it, since a member template cannot be
  // virtual. The base members are mapped only because of the explicit call.
  template <class V>
  void Fields(V& v) {
    Leaf::Fields(v);
    v("extra", extra);
  }
};

// "Acts" holds a string where "acts" is an array, yet raises no error: a key that matches no
// member exactly is skipped without a look at its type. The two narrow members get their limits,
// -128 and 65535, which must still be accepted.
TEST(RecordMapper, FillsFieldsByExactNameAndKeepsDefaults) {
  Root root = RecordMapper::FromText<Root>(R"({
    "acts": [
      {"name": "one", "chapters": [{"require": 3, "unlimited": true, "scale": 1.5, "alpha": 2, "path": "Levels/f40"}]},
      {"name": "two", "chapters": [{}, {"require": 7, "Path": "ignored", "unknown": [1, 2]}], "numbers": [1, 2, 3]}
    ],
    "single": {"path": "p"},
    "small": -128,
    "unsignedSmall": 65535,
    "Acts": "wrong case, ignored"
  })",
                                           "levels");
  // A fatal check, because the lines below index into the array.
  ASSERT_EQ(root.acts.size(), 2u);
  EXPECT_EQ(root.acts[0].name, "one");
  const Leaf& first = *root.acts[0].chapters.at(0);
  EXPECT_EQ(first.require, 3);
  EXPECT_TRUE(first.unlimited);
  EXPECT_DOUBLE_EQ(first.scale, 1.5);
  EXPECT_FLOAT_EQ(first.alpha, 2.0f);  // an integer is a fine number
  EXPECT_EQ(first.path, "Levels/f40");
  EXPECT_EQ(root.acts[0].numbers, std::vector<int>{9});  // missing array keeps the default
  ASSERT_EQ(root.acts[1].chapters.size(), 2u);
  EXPECT_EQ(root.acts[1].chapters[0]->require, -1);
  EXPECT_EQ(root.acts[1].chapters[0]->path, "unset");
  EXPECT_EQ(root.acts[1].chapters[1]->require, 7);
  EXPECT_EQ(root.acts[1].chapters[1]->path, "unset");
  EXPECT_EQ(root.acts[1].numbers, (std::vector<int>{1, 2, 3}));  // a present array replaces it
  EXPECT_EQ(root.single.path, "p");
  EXPECT_EQ(root.small, -128);
  EXPECT_EQ(root.unsignedSmall, 65535);
}

TEST(RecordMapper, DerivedRecordsMapTheirBaseFields) {
  Derived d = RecordMapper::FromText<Derived>(R"({"require": 4, "extra": "x"})", "cards");
  EXPECT_EQ(d.require, 4);
  EXPECT_EQ(d.extra, "x");
}

TEST(RecordMapper, WrongTypesNameTheResourceAndMemberPath) {
  // Each row breaks one value, and the message is compared in full. Indexes count from zero and
  // include valid entries: the empty first act makes the bad leaf's path start at acts[1]. The
  // largest unsigned 64-bit number must be printed as written, not wrapped to -1. When the
  // document itself has the wrong type there is no member path, only the resource name.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"acts": [{}, {"chapters": [{"require": "3"}]}]})",
       "levels: acts[1].chapters[0].require: expected integer, got string"},
      {R"({"acts": [{"chapters": [{"require": null}]}]})",
       "levels: acts[0].chapters[0].require: expected integer, got null"},
      {R"({"acts": [{"chapters": [{"require": 2.5}]}]})",
       "levels: acts[0].chapters[0].require: expected integer, got number"},
      {R"({"acts": [{"chapters": [{"unlimited": 1}]}]})",
       "levels: acts[0].chapters[0].unlimited: expected boolean, got integer"},
      {R"({"acts": [{"chapters": [{"scale": "1"}]}]})",
       "levels: acts[0].chapters[0].scale: expected number, got string"},
      {R"({"acts": [{"chapters": [{"path": 5}]}]})", "levels: acts[0].chapters[0].path: expected string, got integer"},
      {R"({"acts": [{"chapters": [null]}]})", "levels: acts[0].chapters[0]: expected object, got null"},
      {R"({"acts": [{"chapters": {}}]})", "levels: acts[0].chapters: expected array, got object"},
      {R"({"acts": [{"numbers": [1, true]}]})", "levels: acts[0].numbers[1]: expected integer, got boolean"},
      {R"({"acts": null})", "levels: acts: expected array, got null"},
      {R"({"single": []})", "levels: single: expected object, got array"},
      {R"({"small": 128})", "levels: small: value 128 out of range"},
      {R"({"unsignedSmall": -1})", "levels: unsignedSmall: value -1 out of range"},
      {R"({"single": {"alpha": 1e300}})", "levels: single.alpha: value 1e+300 out of range"},
      {R"({"single": {"require": 3000000000}})", "levels: single.require: value 3000000000 out of range"},
      {R"({"single": {"require": -2147483649}})", "levels: single.require: value -2147483649 out of range"},
      {R"({"single": {"require": 18446744073709551615}})",
       "levels: single.require: value 18446744073709551615 out of range"},
      {R"([])", "levels: expected object, got array"},
      {R"("text")", "levels: expected object, got string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      RecordMapper::FromText<Root>(c.json, "levels");
      // Reached only if nothing was thrown; without it a row that is wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(RecordMapper, MalformedJsonNamesTheResource) {
  // Empty text, an unclosed object, brackets closed in the wrong order, and a byte that can never
  // occur in UTF-8.
  for (const char* text : {"", "{", R"({"acts": [})", "{\"a\": \"\xFF\"}"}) {
    SCOPED_TRACE(text);
    try {
      RecordMapper::FromText<Root>(text, "themes");
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      // rfind with position 0 can match only at the start, so this is a prefix test and the
      // parser's own wording after it stays free.
      EXPECT_EQ(std::string(e.what()).rfind("themes: malformed JSON", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(RecordMapper::ParseTree("[1,", "i18n/locales"), ResourceError);
}

TEST(RecordMapper, NumbersTooLargeToParseAndTreesTooDeepAreContentErrorsNamingTheFile) {
  // The brackets balance, so depth is the only thing to object to.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // Every round opens an object and an array, so 3000 rounds nest 6000 levels.
  const std::string deepObjects = [] {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += R"({"children": [)";
    for (int i = 0; i < 3000; ++i) text += "]}";
    return text;
  }();
  // Neither "id" nor "children" is a key of these records, so the error has to come from parsing,
  // before the mapper would skip them. 1e400 is beyond the range of a double, which ends near
  // 1.8e308.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {R"({"acts": [{"id": 1e400}]})", "number overflow"},
      {R"({"acts": [{"id": -1e400}]})", "number overflow"},
      {deep, "nested more than 64 levels deep"},
      {deepObjects, "nested more than 64 levels deep"},
  };
  for (const auto& c : cases) {
    // Cut short because the deep texts run to thousands of characters.
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      RecordMapper::FromText<Root>(c.text, "levels");
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("levels: ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Exactly 64 levels are still accepted. ParseTree is used because Root would refuse an array at
  // the top.
  const std::string shallow = std::string(64, '[') + std::string(64, ']');
  EXPECT_NO_THROW(RecordMapper::ParseTree(shallow, "levels"));
}

TEST(RecordMapper, ParseTreeGivesThePlainTree) {
  nlohmann::json tree = RecordMapper::ParseTree(R"({"en": "English", "list": [1, 2]})", "i18n/locales");
  EXPECT_EQ(tree["en"], "English");
  EXPECT_EQ(tree["list"].size(), 2u);
}

TEST(RecordMapper, LoadResourceReadsThroughTheCurrentStore) {
  TestSupport::TempFolder folder;
  folder.Write("Levels/F40/data.json", R"({"path": "from file", "require": 2})");
  ResourceStore store(folder.Path());
  // Declared after the store and so destroyed before it: the store is still alive while the
  // globals are being put away.
  TestSupport::ScopedGlobals globals;
  globals.Set(&ResourceStore::SetCurrent, &store);
  // The file was written under F40 and with an extension; the request has neither that letter case
  // nor the extension.
  Leaf leaf = RecordMapper::LoadResource<Leaf>("Levels/f40/data");
  EXPECT_EQ(leaf.path, "from file");
  EXPECT_EQ(RecordMapper::LoadTree("levels/f40/data")["require"], 2);
  try {
    RecordMapper::LoadResource<Leaf>("Levels/f41/data");
    ADD_FAILURE() << "no error";
  } catch (const ResourceError& e) {
    // The message repeats the path as the caller wrote it.
    EXPECT_EQ(std::string(e.what()), "Levels/f41/data: resource not found");
  }
  EXPECT_THROW(RecordMapper::LoadTree("missing"), ResourceError);
}

}  // namespace
