/*
 * Checks in a single process that preferences survive saving and rereading, and that damaged
 * files, blocked saves and bad input lose nothing already stored. Most tests work in a temporary
 * folder of their own: values go in through the setters, Save writes prefs.json, and a second
 * store built on the same folder shows what really reached the disk. A log capture swaps the
 * global log sink, so it has to exist before the step whose lines are counted. The last two tests
 * touch state of the whole process, the current store and environment variables, and put back what
 * they found there.
 */
#include "platform/core/PreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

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
using TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

// Gives bare names in whatever order the directory yields them, so callers expecting more than one
// file sort before comparing.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
  return files;
}

// Records log lines while alive.
class LogCapture {
 public:
  // The sink keeps a pointer to this object, so a capture must stay where it was built until its
  // destructor takes the sink out again.
  LogCapture() {
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      lines.push_back({level, std::string(line)});
    });
  }
  // Puts back the sink found at construction; nested captures therefore have to end in the reverse
  // order of their start.
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  struct Line {
    Log::Level level;
    // An owned copy, because the sink is handed only a view of the line.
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
  // GetInt gives 0 both for an absent key and for a stored 0; only HasKey tells them apart.
  EXPECT_FALSE(store.HasKey("save.level_0"));
}

TEST(PreferenceStore, TextsAndIntegersAreSeparatePerKey) {
  TempFolder folder;
  PreferenceStore store(folder.Path());
  store.SetInt("k", 7);
  // The integer stored under the same key is not converted to text: the text side still reads as
  // absent, while HasKey is content with either kind.
  EXPECT_EQ(store.GetString("k"), "");
  EXPECT_TRUE(store.HasKey("k"));
  store.SetString("k", "seven");
  EXPECT_EQ(store.GetInt("k"), 7);
  EXPECT_EQ(store.GetString("k"), "seven");
}

TEST(PreferenceStore, SaveRoundTripsAwkwardValues) {
  TempFolder folder;
  const fs::path prefs = folder.Path() / "nested" / "Tesselle";  // created by Save
  // The last text needs its explicit length of 10: built from the literal alone, the string would
  // end at the nul after 3 characters.
  const std::vector<std::string> texts = {"",
                                          "plain",
                                          "say \"hi\"",
                                          "line\nbreak\r\ttab",
                                          "back\\slash",
                                          "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB2",
                                          std::string("nul\0inside", 10)};
  {
    PreferenceStore store(prefs);
    for (size_t i = 0; i < texts.size(); ++i) store.SetString("text." + std::to_string(i), texts[i]);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetString("caf\xC3\xA9 key", "v");
    store.Save();
  }
  // A separate store, so the values can only have come through the file.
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
  // A fresh store reads the file as the first save left it, without "b", and so gives the default
  // 0.
  EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("b"), 0);
  store.Save();
  PreferenceStore again(folder.Path());
  EXPECT_EQ(again.GetInt("a"), 1);
  EXPECT_EQ(again.GetInt("b"), 2);
}

TEST(PreferenceStore, RejectsInvalidUtf8) {
  // The last entry begins with valid characters, so looking at the start of a text is not enough
  // to reject it. Each entry is tried as a value, as the key of a text and as the key of an
  // integer.
  const std::string bad[] = {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\x80"};
  TempFolder folder;
  PreferenceStore store(folder.Path());
  for (const std::string& value : bad) {
    SCOPED_TRACE(testing::PrintToString(value));
    EXPECT_THROW(store.SetString("k", value), ArgumentError);
    EXPECT_THROW(store.SetString(value, "v"), ArgumentError);
    EXPECT_THROW(store.SetInt(value, 1), ArgumentError);
  }
  // The key itself was valid here, so a rejected value must not leave an empty entry behind.
  EXPECT_FALSE(store.HasKey("k"));
  store.Save();  // nothing unreadable reached the store
  EXPECT_FALSE(PreferenceStore(folder.Path()).HasKey("k"));
}

// Plays a crash after the new file is written and before it replaces the old one.
class CrashingStore : public PreferenceStore {
 public:
  using PreferenceStore::PreferenceStore;
  // Kept so the test can check where the temporary file was made.
  fs::path seenTemporary;

 protected:
  // Save calls this with the finished temporary file; the exception does not reach Save's caller
  // but turns into a false result.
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
    // This store starts from the saved file, so "Old" and 32 are what its failed save must leave
    // on disk.
    CrashingStore store(folder.Path());
    store.SetString("app.settings_theme2", "New");
    store.SetInt("save.level_101", 64);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    // The new values stay pending after the failure, so a later Save could still write them.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(log.lines.size(), 1u);
    // The temporary file has to share the folder of the real one: a rename replaces its target in
    // one step only within a file system.
    EXPECT_EQ(store.seenTemporary.parent_path(), folder.Path());
  }
  EXPECT_EQ(TempFolder::Read(folder.Path() / "prefs.json"), before);
  std::vector<fs::path> files = FilesIn(folder.Path());
  std::sort(files.begin(), files.end());
  // The exact list shows that the failed save removed its temporary file, while the lock file
  // stays.
  EXPECT_EQ(files, (std::vector<fs::path>{"prefs.json", "prefs.lock"}));
  PreferenceStore after(folder.Path());
  EXPECT_EQ(after.GetString("app.settings_theme2"), "Old");
  EXPECT_EQ(after.GetInt("save.level_101"), 32);
}

TEST(PreferenceStore, TemporaryFilesOfDeadSavesAreRemovedAndThoseInProgressKept) {
  TempFolder folder;
  folder.Write("prefs.json.tmp", "{half written");  // as older builds left it
  folder.Write("prefs.json.tmp-4242-7", "{half written");
  const fs::path busy = folder.Write("prefs.json.tmp-4243-0", "{being written");
  // flock locks belong to the open file, not to the process, so this descriptor conflicts with one
  // the store opens itself and can stand in for another process saving.
  const int fd = ::open(busy.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // as a live save holds it
  PreferenceStore store(folder.Path());
  store.SetInt("a", 5);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("a"), 5);
  std::vector<fs::path> files = FilesIn(folder.Path());
  std::sort(files.begin(), files.end());
  // The lock decides, not the name: two leftovers of the same kind differ only in whether someone
  // holds them.
  EXPECT_EQ(files, (std::vector<fs::path>{"prefs.json", "prefs.json.tmp-4243-0", "prefs.lock"}));
  ::close(fd);
  // Closing the only descriptor released the lock, so this save may remove the file, even though
  // no value has changed since the last one.
  EXPECT_TRUE(store.Save());
  files = FilesIn(folder.Path());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<fs::path>{"prefs.json", "prefs.lock"}));
}

TEST(PreferenceStore, AnUnreadableFileIsMovedAsideLoggedAndDefaultsUsed) {
  // 1e400 is beyond the range of a double, so parsing fails and the whole file is given up. An
  // integer that is merely too large for 32 bits still parses and costs only its own entry, as the
  // next test shows.
  const char* damaged[] = {
      "{not json",                         // malformed
      "[1, 2]",                            // wrong top level
      "",                                  // empty
      R"({"ints": {"a": 1e400}})",         // overflows while parsing
      "{\"strings\": {\"a\": \"\xFF\"}}",  // not UTF-8
  };
  for (const char* content : damaged) {
    SCOPED_TRACE(content);
    TempFolder folder;
    folder.Write("prefs.json", content);
    // Must come before the store, which reads the file and logs in its constructor.
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, Log::Level::Error);
    EXPECT_NE(log.lines[0].text.find("prefs.json"), std::string::npos);

    auto files = FilesIn(folder.Path());
    // One file means the damaged one was renamed, not copied; no lock file exists yet because
    // nothing was saved.
    ASSERT_EQ(files.size(), 1u);
    // rfind limited to position 0 can match only at the start, which makes this a prefix test and
    // leaves the rest of the name open.
    EXPECT_EQ(files[0].string().rfind("prefs.json.damaged-", 0), 0u) << files[0];
    EXPECT_EQ(TempFolder::Read(folder.Path() / files[0]), content);  // kept for the player

    // The store stays usable after the damage, and its save creates a new prefs.json.
    store.SetInt("a", 3);
    store.Save();
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("a"), 3);
  }
}

TEST(PreferenceStore, UnreadableEntriesAreLeftOutAndEveryOtherIsKept) {
  // The two out-of-range numbers sit just outside what 32 bits hold: -2147483649 is one below the
  // smallest int32_t, and 4294967296 is 2^32, which a plain narrowing would turn into 0. The names
  // in `dropped` carry their quotes, so the log line must quote them too.
  const struct {
    const char* content;
    const char* dropped;  // named by the log line
  } cases[] = {
      {R"({"strings": {"s": "x", "bad": 1}, "ints": {"i": 4}})", "\"bad\""},
      {R"({"strings": {"s": "x"}, "ints": {"i": 4, "bad": 8.5}})", "\"bad\""},
      {R"({"strings": {"s": "x"}, "ints": {"i": 4, "bad": 4294967296}})", "\"bad\""},
      {R"({"strings": {"s": "x"}, "ints": {"i": 4, "bad": -2147483649}})", "\"bad\""},
      {R"({"strings": {"s": "x"}, "ints": {"i": 4, "bad": "8"}})", "\"bad\""},
      {R"({"strings": {"s": "x"}, "ints": {"i": 4, "bad": null}})", "\"bad\""},
      {R"({"strings": {"s": "x", "bad": {"deep": [[[]]]}}, "ints": {"i": 4}})", "\"bad\""},
      {R"({"strings": ["s"], "ints": {"i": 4, "s": 0}})", "\"strings\""},
      {R"({"strings": {"s": "x", "i": ""}, "ints": 4})", "\"ints\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    TempFolder folder;
    folder.Write("prefs.json", c.content);
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("bad"));
    const std::string dropped = c.dropped;
    // When a whole section has the wrong type its entries go with it, so only the other section
    // can be checked.
    if (dropped != "\"strings\"") {
      EXPECT_EQ(store.GetString("s"), "x");
    }
    if (dropped != "\"ints\"") {
      EXPECT_EQ(store.GetInt("i"), 4);
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find(c.dropped), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("prefs.json"), std::string::npos);

    // The file stays until the next save; a copy as it was is kept for the player.
    EXPECT_EQ(TempFolder::Read(folder.Path() / "prefs.json"), c.content);
    std::vector<fs::path> files = FilesIn(folder.Path());
    std::sort(files.begin(), files.end());
    // After sorting, prefs.json comes first because it is a prefix of the copy's name, so files[1]
    // is the copy.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].string().rfind("prefs.json.damaged-", 0), 0u) << files[1];
    EXPECT_EQ(TempFolder::Read(folder.Path() / files[1]), c.content);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(PreferenceStore(folder.Path()).HasKey(dropped == "\"strings\"" ? "i" : "s"));
    // The save read the same file again to merge it: no second copy, no second line.
    EXPECT_EQ(FilesIn(folder.Path()).size(), 3u) << "the file, its copy and the lock";
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST(PreferenceStore, GoodFileLogsNothing) {
  TempFolder folder;
  // The unknown top-level entry "future" must pass without a log line.
  folder.Write("prefs.json", R"({"strings": {"s": "x"}, "ints": {"i": -4}, "future": true})");
  LogCapture log;
  PreferenceStore store(folder.Path());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(store.GetString("s"), "x");
  EXPECT_EQ(store.GetInt("i"), -4);
}

TEST(PreferenceStore, AFailedSaveIsLoggedOncePerKindKeepsTheValuesAndTheNextSaveTriesAgain) {
  // Things standing where the files must go make each step fail, even for root.
  const struct {
    const char* blocker;  // made a folder (with a file in it)
    const char* folder;   // the store's folder, below the temporary folder
    const char* named;    // in the log line
  } cases[] = {
      {"prefs.json", "", "prefs.json"},       // the rename cannot replace it
      {"", "occupied/Tesselle", "occupied"},  // the folder cannot be made: a file is there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    TempFolder folder;
    // Built before the obstacles are put in place, so its constructor finds nothing to complain
    // about and only Save runs into them.
    PreferenceStore store(folder.Path() / c.folder);
    // An empty string in the table means this obstacle is not used in the case.
    if (*c.blocker) folder.Write(fs::path(c.blocker) / "inside", "x");
    if (*c.folder) folder.Write("occupied", "a file");
    LogCapture log;
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a"), 2);
    ASSERT_EQ(log.lines.size(), 1u) << "the same failure is logged once";
    EXPECT_EQ(log.lines[0].level, Log::Level::Error);
    // The line must name the full path of the obstacle, which in the second case lies above the
    // store's own folder.
    EXPECT_NE(log.lines[0].text.find((folder.Path() / c.named).string()), std::string::npos) << log.lines[0].text;
    if (*c.blocker) {
      // The failed rename must leave the folder standing in its way untouched.
      EXPECT_EQ(TempFolder::Read(folder.Path() / c.blocker / "inside"), "x");
    }
    EXPECT_EQ(std::count_if(fs::directory_iterator(folder.Path()), fs::directory_iterator(),
                            [](const fs::directory_entry& e) {
                              return e.path().filename().string().find(".tmp") != std::string::npos;
                            }),
              0)
        << "no temporary file is left behind";

    fs::remove_all(folder.Path() / (*c.blocker ? c.blocker : "occupied"));
    // The same store tries again without a new Set call and writes 2, the later of the two values
    // whose saves failed.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(folder.Path() / c.folder).GetInt("a"), 2);
    // The first good save after a failure logs one Info line, so the count goes from 1 to 2.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].level, Log::Level::Info);

    // After a good save the same failure is news again.
    fs::remove(folder.Path() / c.folder / "prefs.json");
    folder.Write(fs::path(c.folder) / "prefs.json" / "inside", "x");
    store.SetInt("a", 3);
    EXPECT_FALSE(store.Save());
    // One error, one recovery and this new error make 3.
    EXPECT_EQ(log.lines.size(), 3u);
  }
}

TEST(PreferenceStore, TheSavedListenerHearsGoodSavesOnlyAndItsErrorsAreLogged) {
  TempFolder folder;
  PreferenceStore store(folder.Path());
  int heard = 0;
  store.SetSavedListener([&] {
    ++heard;
    EXPECT_TRUE(fs::exists(store.File())) << "the file is in place when the listener runs";
  });
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(heard, 1);

  // Also built before its file is blocked, so reading logs nothing and the failure belongs to
  // Save.
  PreferenceStore blocked(folder.Path() / "other");
  folder.Write("other/prefs.json/inside", "x");  // a folder where the file must go
  blocked.SetSavedListener([&] { ++heard; });
  LogCapture log;
  blocked.SetInt("a", 1);
  EXPECT_FALSE(blocked.Save());
  // Both listeners raise the same counter, so a call from the blocked store would show as 2.
  EXPECT_EQ(heard, 1) << "a failed save is not announced";

  store.SetSavedListener([] { throw std::runtime_error("storage gone"); });
  // Nothing was set since the last save, yet the listener still runs; its exception is caught and
  // logged and does not change the result.
  EXPECT_TRUE(store.Save()) << "the file was saved; the listener's failure is its own";
  ASSERT_FALSE(log.lines.empty());
  // The capture already holds the blocked store's failure, so only the newest line is searched.
  EXPECT_NE(log.lines.back().text.find("storage gone"), std::string::npos);
}

TEST(PreferenceStoreCurrent, ThrowsWhenUnsetAndSettingHandsBackTheStoreItReplaces) {
  TempFolder folder;
  PreferenceStore store(folder.Path());
  // Unsets the current store and remembers the one found, so the test starts from a known state
  // whatever ran before it.
  PreferenceStore* before = PreferenceStore::SetCurrent(nullptr);
  EXPECT_THROW(PreferenceStore::Current(), Platform::ResourceError);
  EXPECT_EQ(PreferenceStore::SetCurrent(&store), nullptr);
  EXPECT_EQ(&PreferenceStore::Current(), &store);
  // Also takes the local store out before it is destroyed, so no dangling pointer stays behind as
  // the current one.
  EXPECT_EQ(PreferenceStore::SetCurrent(before), &store);
}

TEST(PreferenceStoreDefaultFolder, EnvironmentDecides) {
  // TESSELLE_PREFS wins and is used as it is. Next comes XDG_DATA_HOME with "Tesselle" added, but
  // only as an absolute path: "relative" falls through to HOME. Empty variables count as unset, so
  // the last case gives the same folder as the third.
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
  // Copied because setenv may invalidate what getenv returned; afterwards the old pointer only
  // tells whether the variable was set.
  const std::string home = savedHome ? savedHome : "";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string xdg = savedXdg ? savedXdg : "";
  // A null value removes the variable, which is a different case from setting it to an empty text.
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
