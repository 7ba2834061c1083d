/*
 * Checks how a resource path without extension or exact letter case is turned into a file below a
 * root folder. The fixture fills a temporary folder and points the store at its res subfolder,
 * leaving one file just outside. A lookup that finds nothing gives an empty result, while a path
 * or link that could lead out of the root throws ResourceError. The last two tests cover the
 * current store shared by the whole process and the choice of the default root.
 */
#include "platform/core/ResourceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Errors.h"
#include "support/TempFolder.h"

using Platform::ResourceError;
using Platform::ResourceStore;
using TestSupport::TempFolder;

namespace {

class ResourceStoreTest : public ::testing::Test {
 protected:
  // The store is built before res has any files, so construction must not depend on the folder's
  // contents.
  ResourceStoreTest() : store(folder.Path() / "res") {
    folder.Write("res/levels.json", R"({"acts":[]})");
    folder.Write("res/notes.txt", "plain text");
    folder.Write("res/Levels/F40/Data.json", R"({"color":"112233"})");
    folder.Write("res/Sprites/Button.png", "png bytes");
    folder.Write("res/exact.cfg", "by full name");
    // A sibling of res, reachable only by leaving the root.
    folder.Write("outside.json", "secret");
  }

  // Must stay above the store: members are constructed in declaration order, and the store's path
  // is taken from this folder.
  TempFolder folder;
  ResourceStore store;
};

TEST_F(ResourceStoreTest, LoadsTextsWithoutExtension) {
  EXPECT_EQ(store.LoadText("levels"), R"({"acts":[]})");
  EXPECT_EQ(store.LoadText("notes"), "plain text");
  EXPECT_EQ(store.LoadText("exact.cfg"), "by full name");
  EXPECT_EQ(store.LoadText("levels.json"), R"({"acts":[]})");
}

TEST_F(ResourceStoreTest, IgnoresLetterCaseOfEverySegment) {
  EXPECT_EQ(store.LoadText("levels/f40/data"), R"({"color":"112233"})");
  EXPECT_EQ(store.LoadText("LEVELS/f40/DATA"), R"({"color":"112233"})");
  EXPECT_EQ(store.LoadText("LEVELS"), R"({"acts":[]})");
  // Find gives the path as it is on disk, so the file name comes back in its real letter case, not
  // the requested one.
  auto sprite = store.Find("sprites/button", {".png"});
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->filename(), "Button.png");
}

TEST_F(ResourceStoreTest, PrefersTheExactCaseWhenSeveralMatch) {
  folder.Write("res/Dup/Item.json", "upper");
  folder.Write("res/Dup/item.json", "lower");
  EXPECT_EQ(store.LoadText("Dup/item"), "lower");
  EXPECT_EQ(store.LoadText("Dup/Item"), "upper");
  // No exact match: the choice is stable (name order), not listing order.
  EXPECT_EQ(store.LoadText("Dup/ITEM"), "upper");
}

// Both files exist, so only the order of the caller's list can decide.
TEST_F(ResourceStoreTest, FindTriesExtensionsInOrder) {
  folder.Write("res/Sounds/merge.wav", "wav");
  folder.Write("res/Sounds/merge.ogg", "ogg");
  EXPECT_EQ(store.Find("Sounds/merge", {".ogg", ".wav"})->filename(), "merge.ogg");
  EXPECT_EQ(store.Find("Sounds/merge", {".wav", ".ogg"})->filename(), "merge.wav");
}

TEST_F(ResourceStoreTest, MissingGivesNone) {
  EXPECT_FALSE(store.LoadText("nothing"));
  EXPECT_FALSE(store.LoadText("Levels/none/data"));
  EXPECT_FALSE(store.LoadText("Levels/F40"));  // a folder is not a text
  EXPECT_FALSE(store.Find("Sprites/Button", {".wav"}));
  // A root that does not exist is no error either; every lookup in it just comes up empty.
  ResourceStore nowhere(folder.Path() / "no-such-folder");
  EXPECT_FALSE(nowhere.LoadText("levels"));
}

TEST_F(ResourceStoreTest, RefusesPathsThatCouldLeaveTheRoot) {
  const std::string absolute = (folder.Path() / "outside").string();
  // The form of the path is judged, not where it ends up: "./levels" and "Levels//F40/Data" would
  // stay inside the root and are refused all the same. "Levels/../../outside" goes down one folder
  // and up two, which lands beside res. The last row passes a length of 7 because a plain literal
  // would end at the zero byte and leave just "lev".
  const struct {
    std::string path;
  } cases[] = {{"../outside"},        {"Levels/../../outside"},    {"/etc/passwd"}, {absolute},
               {"Levels\\F40\\Data"}, {"Levels//F40/Data"},        {"Levels/"},     {""},
               {"./levels"},          {std::string("lev\0els", 7)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      store.LoadText(c.path);
      ADD_FAILURE() << "not refused";
    } catch (const ResourceError& e) {
      // what() returns a C string that would be cut at a zero byte, so the message has to spell
      // that byte as a backslash and a 0.
      const std::string shown = c.path.find('\0') == std::string::npos ? c.path : "lev\\0els";
      EXPECT_NE(std::string(e.what()).find(shown), std::string::npos) << e.what();
    }
  }
}

TEST_F(ResourceStoreTest, RefusesSymbolicLinksThatLeaveTheRoot) {
  std::filesystem::create_symlink(folder.Path() / "outside.json", folder.Path() / "res/escape.json");
  std::filesystem::create_directories(folder.Path() / "elsewhere");
  folder.Write("elsewhere/hidden.json", "secret");
  std::filesystem::create_directory_symlink(folder.Path() / "elsewhere", folder.Path() / "res/Linked");
  // The links' targets exist, so this must throw rather than report a missing file. The second
  // lookup meets its link halfway along the path and in another letter case.
  EXPECT_THROW(store.LoadText("escape"), ResourceError);
  EXPECT_THROW(store.LoadText("linked/hidden"), ResourceError);
}

TEST_F(ResourceStoreTest, FollowsLinksThatStayInside) {
  std::filesystem::create_symlink(folder.Path() / "res/notes.txt", folder.Path() / "res/alias.txt");
  EXPECT_EQ(store.LoadText("alias"), "plain text");
}

TEST(ResourceStoreCurrent, ThrowsWhenUnsetAndSettingHandsBackTheStoreItReplaces) {
  ResourceStore store("somewhere");
  // Whatever was current is kept and put back at the end, because the setting outlives this test.
  ResourceStore* before = ResourceStore::SetCurrent(nullptr);
  EXPECT_THROW(ResourceStore::Current(), ResourceError);
  EXPECT_EQ(ResourceStore::SetCurrent(&store), nullptr);
  EXPECT_EQ(&ResourceStore::Current(), &store);
  EXPECT_EQ(ResourceStore::SetCurrent(before), &store);
}

TEST(ResourceStoreDefaultRoot, EnvironmentOverridesTheBuildFolder) {
  ::unsetenv("TESSELLE_RESOURCES");
  // The fallback comes from a macro set by the build. The variable is read on each call, since the
  // second call below already sees the new value.
  EXPECT_EQ(ResourceStore::DefaultRoot(), std::filesystem::path(TESSELLE_DEFAULT_RESOURCES));
  ::setenv("TESSELLE_RESOURCES", "/opt/res", 1);
  EXPECT_EQ(ResourceStore::DefaultRoot(), std::filesystem::path("/opt/res"));
  ::unsetenv("TESSELLE_RESOURCES");
}

}  // namespace
