// What storing a turn costs: the whole save (lock, read, merge, write, sync, rename) against the
// floor, writing the same bytes durably with nothing else; and the main thread's share, which is
// what the frame pays, since the write itself runs on a thread of its own. Interleave and take
// medians: bench_prefs --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
// --benchmark_report_aggregates_only=true
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own under /tmp, removed at the end.
class Folder {
 public:
  Folder() {
    std::string name = (fs::temp_directory_path() / "tesselle-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = name;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A player some way into the story: the settings, a best tile for each of 20 chapters, and a
// board in progress with a long undo history (100 boards of 16 cells, about 6 KB of text).
void FillLikeAPlayer(Platform::PreferenceStore& store) {
  store.KeepLarger("save.level_");
  store.SetString("app.settings_lang", "en");
  store.SetString("app.settings_sound", "True");
  store.SetString("app.settings_theme2", "TesselleTheme");
  store.SetString("pref.help_at_startup", "False");
  store.SetInt("save.last_played", 104);
  for (int id = 101; id <= 120; ++id) store.SetInt("save.level_" + std::to_string(id), 256);
}

std::string BoardText(int turn) {
  std::string text = "{\"score\":" + std::to_string(turn * 4) + ",\"history\":[";
  for (int board = 0; board < 100; ++board) {
    text += board ? ",[" : "[";
    for (int cell = 0; cell < 16; ++cell) text += (cell ? "," : "") + std::to_string((cell * 7 + board + turn) % 64);
    text += "]";
  }
  return text + "]}";
}

void SaveATurn(benchmark::State& state) {
  Folder folder;
  Platform::PreferenceStore store(folder.Path());
  FillLikeAPlayer(store);
  int turn = 0;
  for (auto _ : state) {
    store.SetString("save.board_104", BoardText(++turn));
    if (!store.Save()) state.SkipWithError("the save failed");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(store.File()));
}
BENCHMARK(SaveATurn)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: the same bytes to a temporary file, synced, renamed over the last, the folder synced.
void SaveFloor(benchmark::State& state) {
  Folder folder;
  std::string text;
  {
    Platform::PreferenceStore store(folder.Path() / "source");
    FillLikeAPlayer(store);
    store.SetString("save.board_104", BoardText(1));
    store.Save();
    std::ifstream in(store.File(), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const fs::path temporary = folder.Path() / "prefs.json.tmp";
  const fs::path file = folder.Path() / "prefs.json";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0)
      state.SkipWithError("the write failed");
    ::close(fd);
    std::rename(temporary.c_str(), file.c_str());
    const int dir = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(SaveFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

// The frame's share of a turn's save: setting the board, taking up the last write and starting
// this one at the frame's end.
void FrameEndOfATurn(benchmark::State& state) {
  Folder folder;
  Platform::PreferenceStore store(folder.Path());
  FillLikeAPlayer(store);
  store.Save();
  const std::string boards[2] = {BoardText(1), BoardText(2)};
  int turn = 0;
  for (auto _ : state) {
    // Takes up the last write, which has ended by now, and starts this turn's.
    store.SetString("save.board_104", boards[++turn % 2]);
    store.SaveChanges();
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));  // the frames until the next turn
    state.ResumeTiming();
  }
  store.Save();
}
BENCHMARK(FrameEndOfATurn)->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
