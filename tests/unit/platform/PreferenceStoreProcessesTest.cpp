// Saves against the world: a process killed in the middle of saving, two instances saving to the
// same folder, and a full disk.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "support/TempFolder.h"

using Platform::Log;
using Platform::PreferenceStore;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

// The text saved with the counter n: its length changes with n, so a torn file shows.
std::string TextFor(int n) { return std::to_string(n) + std::string(static_cast<std::size_t>(n % 61), 'x'); }

// Saves a growing counter `key` (with its text) until killed, writing a byte to `ready` once the
// first save is done. Never returns.
[[noreturn]] void SaveForever(const fs::path& folder, const std::string& key, int ready) {
  PreferenceStore store(folder);
  for (int n = store.GetInt(key) + 1;; ++n) {
    store.SetInt(key, n);
    store.SetString(key, TextFor(n));
    store.Save();
    if (ready >= 0 && ::write(ready, "s", 1) == 1) ::close(ready);
    ready = -1;
  }
}

// A child saving in a loop; returns once its first save is done.
pid_t Fork(const fs::path& folder, const std::string& key) {
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    SaveForever(folder, key, pipe[1]);
  }
  ::close(pipe[1]);
  char byte = 0;
  if (::read(pipe[0], &byte, 1) != 1) throw std::runtime_error("the saving child did not start");
  ::close(pipe[0]);
  return pid;
}

void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

int Count(const fs::path& folder, const std::string& part) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    n += entry.path().filename().string().find(part) != std::string::npos;
  return n;
}

// Counts the error lines logged while alive.
class ErrorCount {
 public:
  ErrorCount() {
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) {
        ++errors;
        last = line;
      }
    });
  }
  ~ErrorCount() { Log::SetSink(std::move(previous_)); }
  int errors = 0;
  std::string last;

 private:
  Log::Sink previous_;
};

TEST(PreferenceStoreProcesses, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewValues) {
  TempFolder folder;
  std::mt19937 random(20261224);
  int last = 0;
  int kills = 0;
  for (; kills < 250; ++kills) {
    const pid_t child = Fork(folder.Path(), "n");
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
    Kill(child);

    ErrorCount log;
    PreferenceStore reread(folder.Path());
    ASSERT_EQ(log.errors, 0) << "after kill " << kills << ": " << log.last;
    ASSERT_TRUE(fs::exists(folder.Path() / "prefs.json")) << "the file went away after kill " << kills;
    const int n = reread.GetInt("n");
    ASSERT_GT(n, last) << "after kill " << kills << ": each child saved at least once";
    ASSERT_EQ(reread.GetString("n"), TextFor(n)) << "the text and the number come from one save";
    // A killed save leaves at most its own temporary file, which the next save removes.
    ASSERT_LE(Count(folder.Path(), ".tmp"), 1) << "after kill " << kills;
    last = n;
  }
  std::printf("%d kills during %d saves, nothing lost\n", kills, last);
}

TEST(PreferenceStoreProcesses, TwoInstancesSavingAtOnceNeverLeaveADamagedFile) {
  TempFolder folder;
  const pid_t a = Fork(folder.Path(), "a");
  const pid_t b = Fork(folder.Path(), "b");
  int reads = 0;
  int damaged = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in(folder.Path() / "prefs.json", std::ios::binary);
    if (!in) continue;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ++reads;
    const auto tree = nlohmann::json::parse(text, nullptr, false);
    damaged += tree.is_discarded() || !tree.contains("ints") || !tree.contains("strings");
  }
  Kill(a);
  Kill(b);
  EXPECT_GT(reads, 100);
  EXPECT_EQ(damaged, 0) << "of " << reads << " reads";

  // The last writer's file stands; every start reads it whole.
  ErrorCount log;
  PreferenceStore store(folder.Path());
  EXPECT_EQ(log.errors, 0) << log.last;
  EXPECT_TRUE(store.GetInt("a") > 0 || store.GetInt("b") > 0);
  EXPECT_EQ(Count(folder.Path(), "damaged"), 0);
  store.SetInt("c", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Count(folder.Path(), ".tmp"), 0) << "the killed saves' temporary files are removed";
  std::printf("%d reads while two instances saved, none damaged\n", reads);
}

// Two instances that each save their own counter, as two windows of the game would: `mine` counts
// up, "save.level_7" (the larger wins) is raised by one and set low by the other, "shared" (the
// latest change wins) is set by both. Never returns.
[[noreturn]] void SaveAlongside(const fs::path& folder, const std::string& mine, bool raises, int ready) {
  PreferenceStore store(folder);
  store.KeepLarger("save.level_");
  for (int n = 1;; ++n) {
    store.SetInt(mine, n);
    store.SetInt("save.level_7", raises ? n : 2);
    store.SetString("shared", mine);
    store.Save();
    if (ready >= 0 && ::write(ready, "s", 1) == 1) ::close(ready);
    ready = -1;
  }
}

pid_t ForkAlongside(const fs::path& folder, const std::string& mine, bool raises) {
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    SaveAlongside(folder, mine, raises, pipe[1]);
  }
  ::close(pipe[1]);
  char byte = 0;
  if (::read(pipe[0], &byte, 1) != 1) throw std::runtime_error("the saving child did not start");
  ::close(pipe[0]);
  return pid;
}

TEST(PreferenceStoreProcesses, TwoInstancesSavingAtOnceKeepEachOthersProgress) {
  TempFolder folder;
  const pid_t a = ForkAlongside(folder.Path(), "a", true);
  const pid_t b = ForkAlongside(folder.Path(), "b", false);
  int reads = 0;
  int lost = 0;  // reads where something stored before went down or away
  int last[3] = {0, 0, 0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in(folder.Path() / "prefs.json", std::ios::binary);
    if (!in) continue;
    const auto tree = nlohmann::json::parse(std::string{std::istreambuf_iterator<char>(in), {}}, nullptr, false);
    ASSERT_FALSE(tree.is_discarded());
    const nlohmann::json& ints = tree["ints"];
    const int now[3] = {ints.value("a", 0), ints.value("b", 0), ints.value("save.level_7", 0)};
    ++reads;
    for (int i = 0; i < 3; ++i) {
      lost += now[i] < last[i];
      last[i] = std::max(last[i], now[i]);
    }
  }
  Kill(a);
  Kill(b);
  EXPECT_GT(reads, 100);
  EXPECT_GT(last[0], 1);
  EXPECT_GT(last[1], 1);
  EXPECT_EQ(lost, 0) << "of " << reads << " reads";
  PreferenceStore store(folder.Path());
  EXPECT_EQ(store.GetInt("save.level_7"), store.GetInt("a")) << "the raised best never went back to 2";
  const std::string shared = store.GetString("shared");
  EXPECT_TRUE(shared == "a" || shared == "b") << shared;
  std::printf("%d reads while two instances saved their own counters (a %d, b %d saves): nothing went down\n", reads,
              last[0], last[1]);
}

// A tiny file system of its own where the test may mount one (root), else a file size limit of a
// few bytes in a child process: either way writing the new file fails for want of room.
TEST(PreferenceStoreProcesses, AFullDiskKeepsTheOldFileAndTheNextSaveWritesTheNew) {
  TempFolder folder;
  const fs::path disk = folder.Path() / "disk";
  fs::create_directories(disk);
  const bool mounted = ::mount("tesselle-test", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
  {
    PreferenceStore store(disk);
    store.SetInt("save.level_101", 32);
    ASSERT_TRUE(store.Save());
  }
  const std::string before = TempFolder::Read(disk / "prefs.json");

  if (mounted) {
    {
      std::ofstream filler(disk / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    PreferenceStore store(disk);
    ErrorCount log;
    store.SetInt("save.level_101", 64);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.errors, 1) << "logged once";
    EXPECT_NE(log.last.find("No space left"), std::string::npos) << log.last;
    EXPECT_EQ(TempFolder::Read(disk / "prefs.json"), before);
    EXPECT_EQ(Count(disk, ".tmp"), 0);
    fs::remove(disk / "filler");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(disk).GetInt("save.level_101"), 64);
    ::umount(disk.c_str());
    std::printf("full disk: a 64 KB tmpfs\n");
    return;
  }

  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit tiny{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    PreferenceStore store(disk);
    store.SetInt("save.level_101", 64);
    const bool failed = !store.Save() && Count(disk, ".tmp") == 0;
    ::_exit(failed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed cleanly";
  std::printf("full disk: a file size limit of 8 bytes\n");
  EXPECT_EQ(TempFolder::Read(disk / "prefs.json"), before);
  PreferenceStore store(disk);
  store.SetInt("save.level_101", 64);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(disk).GetInt("save.level_101"), 64);
}

}  // namespace
