// Two copies of the preferences becoming one: what each kind of key keeps, and the file form that
// carries the change times.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PreferenceData.h"
#include "platform/core/PreferenceStore.h"
#include "support/TempFolder.h"

using Platform::PreferenceData;
using Platform::PreferenceMerge;
using Platform::PreferenceStore;
using TestSupport::TempFolder;

namespace {

// Integer keys that begin with save.level_ keep the larger value whatever their change times. The
// rest fall under the default, where the later change wins and a tie goes to the stored copy.
PreferenceMerge GameRules() {
  PreferenceMerge merge;
  merge.KeepLarger("save.level_");
  return merge;
}

TEST(PreferenceMerge, EachKindOfKeyKeepsWhatItShould) {
  // One copy's value and when it was changed; 0 stands for a default or for a value from a file
  // without times.
  struct Side {
    int32_t value;
    int64_t changed;
  };
  const struct {
    const char* what;
    const char* key;
    Side ours, stored;
    int32_t merged;
  } cases[] = {
      {"the later change wins", "save.last_played", {3, 200}, {5, 100}, 3},
      {"the later change wins, stored", "save.last_played", {3, 100}, {5, 200}, 5},
      {"equal times: the stored copy", "save.last_played", {3, 100}, {5, 100}, 5},
      {"a default loses to an old file's value", "save.last_played", {3, 0}, {5, 0}, 5},
      {"a best stays the larger, older or not", "save.level_101", {8, 200}, {64, 100}, 64},
      {"a best goes up", "save.level_101", {64, 200}, {8, 300}, 64},
      {"a best against a default", "save.level_0", {2, 0}, {16, 0}, 16},
  };
  // The same rules serve each row, so the key alone decides which kind of merge applies.
  const PreferenceMerge merge = GameRules();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PreferenceData ours, stored;
    ours.ints[c.key] = {c.ours.value, c.ours.changed};
    stored.ints[c.key] = {c.stored.value, c.stored.changed};
    // The result is written into the first argument. The returned set names the keys whose value
    // in it is now different.
    const std::set<std::string> changed = merge.Into(ours, stored);
    EXPECT_EQ(ours.ints[c.key].value, c.merged);
    // In "a best stays the larger" ours goes from 8 to 64 and the key is named; in "a best goes
    // up" 64 stays and it is not, although the stored change is later.
    EXPECT_EQ(changed.count(c.key), c.merged != c.ours.value ? 1u : 0u) << "the keys whose value changed";
  }
}

TEST(PreferenceMerge, TextsAlwaysGoByTimeAndKeysOfOneSideAreKept) {
  PreferenceData ours, stored;
  ours.strings["save.level_3"] = {"mine", 100};  // the prefix is for integers only
  stored.strings["save.level_3"] = {"theirs", 200};
  ours.strings["app.settings_lang"] = {"de", 300};
  stored.strings["app.settings_lang"] = {"fr", 200};
  ours.ints["only.ours"] = {1, 5};
  stored.ints["only.stored"] = {2, 5};
  stored.strings["save.board_101"] = {"board", 7};
  const std::set<std::string> changed = GameRules().Into(ours, stored);
  EXPECT_EQ(ours.strings["save.level_3"].value, "theirs");
  EXPECT_EQ(ours.strings["app.settings_lang"].value, "de");
  EXPECT_EQ(ours.ints["only.ours"].value, 1);
  EXPECT_EQ(ours.ints["only.stored"].value, 2);
  // Missing from the set are the keys where ours kept its value: the language, changed later at
  // 300, and the one that the stored side does not have.
  EXPECT_EQ(changed, (std::set<std::string>{"save.level_3", "only.stored", "save.board_101"}));
}

TEST(PreferenceData, OldFilesLoadAsTheyWereAndNewFilesKeepTheOldTables) {
  std::vector<std::string> dropped;
  // The old form has no table of change times, so its values load with time 0 and give way to any
  // change that carries a time.
  const PreferenceData old =
      PreferenceData::Parse(R"({"strings": {"app.settings_sound": "False"}, "ints": {"save.level_101": 32}})", dropped);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(old.strings.at("app.settings_sound"), (PreferenceData::Entry<std::string>{"False", 0}));
  EXPECT_EQ(old.ints.at("save.level_101"), (PreferenceData::Entry<int32_t>{32, 0}));

  PreferenceData data = old;
  // A time that does not fit into 32 bits, so a narrower type anywhere on the way out or back
  // would break the round trip.
  data.ints["save.level_101"].changed = 1767225600123;
  const std::string text = data.ToJson();
  // What builds without change times read: the two tables of plain values.
  const nlohmann::json tree = nlohmann::json::parse(text);
  EXPECT_EQ(tree["strings"], nlohmann::json::parse(R"({"app.settings_sound": "False"})"));
  EXPECT_EQ(tree["ints"], nlohmann::json::parse(R"({"save.level_101": 32})"));
  // Entries compare with their times, so this also shows that the time was written beside the two
  // plain tables and read back.
  EXPECT_EQ(PreferenceData::Parse(text, dropped), data);
  EXPECT_TRUE(dropped.empty());
}

// Damage in the change times must not cost a value: both integers survive with time 0, and a time
// for a key without a value creates no entry.
TEST(PreferenceData, AnUnreadableChangeTimeKeepsItsValue) {
  std::vector<std::string> dropped;
  const PreferenceData data = PreferenceData::Parse(
      R"({"ints": {"a": 1, "b": 2}, "changed": {"ints": {"a": "soon", "b": -4, "gone": 9}, "strings": 3}})", dropped);
  EXPECT_EQ(data.ints.at("a"), (PreferenceData::Entry<int32_t>{1, 0}));
  EXPECT_EQ(data.ints.at("b"), (PreferenceData::Entry<int32_t>{2, 0}));
  EXPECT_FALSE(data.ints.count("gone"));
  EXPECT_EQ(dropped.size(), 3u);
}

// The store's side of it: what it sets is newer than anything it has read, its defaults older.
TEST(PreferenceStoreMerge, ChoicesOutrankWhatWasReadAndDefaultsOutrankNothing) {
  TempFolder folder;
  // It read an empty folder, so it learns of the other stores' values when its own Save merges
  // with the file.
  PreferenceStore late(folder.Path());  // started while nothing was stored
  late.SetDefaultString("app.settings_lang", "en");
  {
    PreferenceStore other(folder.Path());
    other.SetString("app.settings_lang", "fr");
    other.SetString("app.settings_sound", "False");
    ASSERT_TRUE(other.Save());
  }
  PreferenceStore store(folder.Path());
  // The new time has to be above the one just read even if the clock has not moved on, since in a
  // tie the stored "False" would win.
  store.SetString("app.settings_sound", "True");  // within the same millisecond, maybe: still later
  ASSERT_TRUE(store.Save());
  // This save merges first: "fr" replaces the default in memory, and the "True" saved just before
  // stays in the file.
  ASSERT_TRUE(late.Save());
  EXPECT_EQ(late.GetString("app.settings_lang"), "fr") << "the default gave way";
  EXPECT_EQ(PreferenceStore(folder.Path()).GetString("app.settings_sound"), "True");
}

TEST(PreferenceStoreMerge, ReloadTakesUpWhatAnotherInstanceSavedAndSaysWhichKeys) {
  TempFolder folder;
  PreferenceStore store(folder.Path());
  // The rule belongs to this one instance. The second store below has none, so there the later 8
  // replaces 64.
  store.KeepLarger("save.level_");
  store.SetInt("save.level_101", 64);
  store.SetString("app.settings_theme2", "Night");
  ASSERT_TRUE(store.Save());
  std::vector<std::set<std::string>> heard;
  // Collects one set per call, so the test sees both which keys were taken up and how often the
  // listener was called.
  store.SetTakenUpListener([&](const std::set<std::string>& keys) { heard.push_back(keys); });

  PreferenceStore other(folder.Path());
  other.SetInt("save.level_101", 8);  // an older best set later: stays 64
  other.SetInt("save.level_102", 16);
  other.SetString("app.settings_lang", "it");
  ASSERT_TRUE(other.Save());
  EXPECT_EQ(other.GetInt("save.level_101"), 8) << "no rule was registered in this one";

  // Merges the file into memory: 64 beats the later 8 under the rule, while the new level and the
  // language are taken over.
  store.Reload();
  EXPECT_EQ(store.GetInt("save.level_101"), 64);
  EXPECT_EQ(store.GetInt("save.level_102"), 16);
  EXPECT_EQ(store.GetString("app.settings_lang"), "it");
  EXPECT_EQ(store.GetString("app.settings_theme2"), "Night");
  ASSERT_EQ(heard.size(), 1u);
  // The key of level 101 is not named because its value here did not change, though the file held
  // a different one.
  EXPECT_EQ(heard[0], (std::set<std::string>{"save.level_102", "app.settings_lang"}));
  EXPECT_FALSE(store.HasUnsavedChanges()) << "what was taken up is stored already";
  store.Reload();
  EXPECT_EQ(heard.size(), 1u) << "nothing new, nothing heard";
}

}  // namespace

// The frame's way of saving: a write on a thread of its own, held here at its last step by a gate.
class GatedStore : public PreferenceStore {
 public:
  using PreferenceStore::PreferenceStore;
  // Declared before the gate, which is made from it. Once the promise is set the gate stays open,
  // so it holds up the first write and lets later ones straight through.
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  // Read on the writing thread without a lock, so the test changes it between writes.
  bool block = false;  // the next write's fate: fails before replacing the file

 protected:
  // Runs when the new content is ready but the old file is still in place. Throwing here fails the
  // write and leaves the stored values as they were.
  void BeforeReplace(const std::filesystem::path&) override {
    gate.wait();
    if (block) throw std::runtime_error("disk gone");
  }
};

// Steps frames' ends until the write under way has ended.
void AwaitWrite(PreferenceStore& store) {
  // At most 2000 steps of about a millisecond, so a write that never ends makes the test fail
  // instead of hang.
  for (int i = 0; i < 2000 && store.Writing(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Takes note of a finished write and starts the next one if changes are waiting, so one wait
    // can cover two writes in a row.
    store.SaveChanges();
  }
}

TEST(PreferenceStoreFrames, AChangeMadeDuringAWriteGoesWithTheNextAndAFailureIsSaidUntilAWriteSucceeds) {
  TempFolder folder;
  GatedStore store(folder.Path());
  std::vector<std::string> written;  // the sound switch in the file after each write
  // Reads the file through a store of its own each time, so the list shows what each write really
  // put there.
  store.SetSavedListener([&] { written.push_back(PreferenceStore(folder.Path()).GetString("app.settings_sound")); });
  store.SetInt("save.level_101", 16);
  store.SaveChanges();
  EXPECT_TRUE(store.Writing());
  store.SetString("app.settings_sound", "False");  // while the first write is under way
  store.SaveChanges();                             // starts no second one
  EXPECT_TRUE(store.Writing());
  // Lets the held write finish. It began before the sound was set, so the file first has no such
  // key, and the write that follows adds "False".
  store.open.set_value();
  AwaitWrite(store);
  EXPECT_EQ(written, (std::vector<std::string>{"", "False"})) << "the change went with the next write";
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("save.level_101"), 16);

  // The failing write is expected, so its log lines are swallowed until the earlier sink is put
  // back below.
  Platform::Log::Sink previous = Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
  store.block = true;
  store.SetInt("save.level_101", 32);
  // The gate is open by now, so this write goes straight on to the throw.
  store.SaveChanges();
  AwaitWrite(store);
  EXPECT_TRUE(store.StorageFailing());
  // The failed value is still unsaved, but another try in each frame would keep hitting a broken
  // disk, so an unchanged store holds back.
  store.SaveChanges();
  EXPECT_FALSE(store.Writing()) << "with nothing new, the next try waits a moment";
  store.block = false;
  store.SetInt("save.level_101", 64);  // something new is tried at once
  store.SaveChanges();
  AwaitWrite(store);
  Platform::Log::SetSink(std::move(previous));
  // A successful write clears the failure, and the file goes from 16 to 64 without ever holding
  // the 32 that failed.
  EXPECT_FALSE(store.StorageFailing());
  EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("save.level_101"), 64);
}
