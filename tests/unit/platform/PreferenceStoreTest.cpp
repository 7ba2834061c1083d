#include "platform/core/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

using Platform::ArgumentError;
using Platform::Log;
using Platform::PreferenceStore;
using Platform::ResourceError;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
  return files;
}

// Records log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      lines.push_back({level, std::string(line)});
    });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  struct Line {
    Log::Level level;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  Log::Sink previous_;
};

TEST(PreferenceStore, AbsentValuesReadAsDefaults) {
  TempFolder folder;
  PreferenceStore store(folder.Path());
  EXPECT_EQ(store.GetString("app.settings_lang"), "");
  EXPECT_EQ(store.GetInt("save.level_0"), 0);
  EXPECT_FALSE(store.HasKey("save.level_0"));
}

TEST(PreferenceStore, TextsAndIntegersAreSeparatePerKey) {
  TempFolder folder;
  PreferenceStore store(folder.Path());
  store.SetInt("k", 7);
  EXPECT_EQ(store.GetString("k"), "");
  EXPECT_TRUE(store.HasKey("k"));
  store.SetString("k", "seven");
  EXPECT_EQ(store.GetInt("k"), 7);
  EXPECT_EQ(store.GetString("k"), "seven");
}

TEST(PreferenceStore, SaveRoundTripsAwkwardValues) {
  TempFolder folder;
  const fs::path prefs = folder.Path() / "nested" / "Tesselle";  // created by Save
  const std::vector<std::string> texts = {
      "", "plain", "say \"hi\"", "line\nbreak\r\ttab", "back\\slash", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB2",
      std::string("nul\0inside", 10)};
  {
    PreferenceStore store(prefs);
    for (size_t i = 0; i < texts.size(); ++i) store.SetString("text." + std::to_string(i), texts[i]);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetString("caf\xC3\xA9 key", "v");
    store.Save();
  }
  PreferenceStore again(prefs);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(again.GetString("text." + std::to_string(i)), texts[i]) << i;
  EXPECT_TRUE(again.HasKey("text.0"));  // an empty text is still stored
  EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(again.GetString("caf\xC3\xA9 key"), "v");
}

TEST(PreferenceStore, ValuesSetAfterASaveAreWrittenByTheNext) {
  TempFolder folder;
  PreferenceStore store(folder.Path());
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  store.Save();
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetInt("b", 2);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("b"), 0);
  store.Save();
  PreferenceStore again(folder.Path());
  EXPECT_EQ(again.GetInt("a"), 1);
  EXPECT_EQ(again.GetInt("b"), 2);
}

TEST(PreferenceStore, RejectsInvalidUtf8) {
  const std::string bad[] = {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\x80"};
  TempFolder folder;
  PreferenceStore store(folder.Path());
  for (const std::string& value : bad) {
    SCOPED_TRACE(testing::PrintToString(value));
    EXPECT_THROW(store.SetString("k", value), ArgumentError);
    EXPECT_THROW(store.SetString(value, "v"), ArgumentError);
    EXPECT_THROW(store.SetInt(value, 1), ArgumentError);
  }
  EXPECT_FALSE(store.HasKey("k"));
  store.Save();  // nothing unreadable reached the store
  EXPECT_FALSE(PreferenceStore(folder.Path()).HasKey("k"));
}

// Plays a crash after the new file is written and before it replaces the old one.
class CrashingStore : public PreferenceStore {
 public:
  using PreferenceStore::PreferenceStore;
  fs::path seenTemporary;

 protected:
  void BeforeReplace(const fs::path& temporary) override {
    seenTemporary = temporary;
    throw std::runtime_error("crash");
  }
};

TEST(PreferenceStore, CrashBeforeReplaceKeepsTheOldFileIntact) {
  TempFolder folder;
  {
    PreferenceStore store(folder.Path());
    store.SetString("app.settings_theme2", "Old");
    store.SetInt("save.level_101", 32);
    store.Save();
  }
  const std::string before = TempFolder::Read(folder.Path() / "prefs.json");
  {
    CrashingStore store(folder.Path());
    store.SetString("app.settings_theme2", "New");
    store.SetInt("save.level_101", 64);
    EXPECT_THROW(store.Save(), std::runtime_error);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.seenTemporary.parent_path(), folder.Path());
  }
  EXPECT_EQ(TempFolder::Read(folder.Path() / "prefs.json"), before);
  PreferenceStore after(folder.Path());
  EXPECT_EQ(after.GetString("app.settings_theme2"), "Old");
  EXPECT_EQ(after.GetInt("save.level_101"), 32);
}

TEST(PreferenceStore, ALeftoverTemporaryFileDoesNotHarm) {
  TempFolder folder;
  folder.Write("prefs.json.tmp", "{half written");
  PreferenceStore store(folder.Path());
  store.SetInt("a", 5);
  store.Save();
  EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("a"), 5);
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<fs::path>{"prefs.json"});
}

TEST(PreferenceStore, DamagedFileIsMovedAsideLoggedAndDefaultsUsed) {
  const char* damaged[] = {
      "{not json",                        // malformed
      "[1, 2]",                           // wrong top level
      R"({"strings": {"a": 1}})",         // text that is not a text
      R"({"ints": {"a": "x"}})",          // integer that is not an integer
      R"({"ints": {"a": 4294967296}})",   // does not fit 32 bits
      R"({"strings": []})",
  };
  for (const char* content : damaged) {
    SCOPED_TRACE(content);
    TempFolder folder;
    folder.Write("prefs.json", content);
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, Log::Level::Error);
    EXPECT_NE(log.lines[0].text.find("prefs.json"), std::string::npos);

    auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].string().rfind("prefs.json.damaged-", 0), 0u) << files[0];
    EXPECT_EQ(TempFolder::Read(folder.Path() / files[0]), content);  // kept for the player

    store.SetInt("a", 3);
    store.Save();
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("a"), 3);
  }
}

TEST(PreferenceStore, GoodFileLogsNothing) {
  TempFolder folder;
  folder.Write("prefs.json", R"({"strings": {"s": "x"}, "ints": {"i": -4}, "future": true})");
  LogCapture log;
  PreferenceStore store(folder.Path());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(store.GetString("s"), "x");
  EXPECT_EQ(store.GetInt("i"), -4);
}

TEST(PreferenceStore, FailureToWriteNamesThePath) {
  // Folders standing where files must go make each step fail, even for root.
  const struct {
    const char* blocker;  // made a folder (with a file in it)
    const char* named;    // the path the error must name
  } cases[] = {
      {"prefs.json.tmp", "prefs.json.tmp"},  // the temporary file cannot be created
      {"prefs.json", "prefs.json"},          // the rename cannot replace it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blocker);
    TempFolder folder;
    PreferenceStore store(folder.Path());
    folder.Write(fs::path(c.blocker) / "inside", "x");
    store.SetInt("a", 1);
    try {
      store.Save();
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find((folder.Path() / c.named).string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(TempFolder::Read(folder.Path() / c.blocker / "inside"), "x");
  }
}

TEST(PreferenceStore, FolderThatIsAFileFailsToSave) {
  TempFolder folder;
  folder.Write("occupied", "a file");
  PreferenceStore store(folder.Path() / "occupied");
  EXPECT_THROW(store.Save(), ResourceError);
}

TEST(PreferenceStoreCurrent, ThrowsWhenUnsetAndReturnsTheSetStore) {
  PreferenceStore::SetCurrent(nullptr);
  EXPECT_THROW(PreferenceStore::Current(), ResourceError);
  TempFolder folder;
  PreferenceStore store(folder.Path());
  PreferenceStore::SetCurrent(&store);
  EXPECT_EQ(&PreferenceStore::Current(), &store);
  PreferenceStore::SetCurrent(nullptr);
}

TEST(PreferenceStoreDefaultFolder, EnvironmentDecides) {
  const struct {
    const char* prefs;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/tmp/p", "/data", "/home/u", "/tmp/p"},
      {nullptr, "/data", "/home/u", "/data/Tesselle"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/Tesselle"},
      {nullptr, "relative", "/home/u", "/home/u/.local/share/Tesselle"},
      {"", "", "/home/u", "/home/u/.local/share/Tesselle"},
  };
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string xdg = savedXdg ? savedXdg : "";
  auto set = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  for (const auto& c : cases) {
    set("TESSELLE_PREFS", c.prefs);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(PreferenceStore::DefaultFolder(), fs::path(c.expected));
  }
  ::unsetenv("TESSELLE_PREFS");
  set("XDG_DATA_HOME", savedXdg ? xdg.c_str() : nullptr);
  set("HOME", savedHome ? home.c_str() : nullptr);
}

}  // namespace
