// The cost of keeping the game in progress: what a turn adds to the preferences (the board text)
// and what writing them costs, with and without a board of 50 undo steps among the progress of a
// whole story. Prints the bytes of the board's text and of the file written, per turn, beside the
// time; run with --benchmark_enable_random_interleaving=true --benchmark_repetitions=N to compare
// the two saves in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/PlayerPrefsHelper.h"
#include "app/Progress.h"
#include "app/StoryData.h"
#include "engine/GameManager.h"
#include "engine/SplitMix64.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace {

using ProjectTesselle::Game;
using ProjectTesselle::GameManager;

// A story of 60 chapters, every one with a best tile, and the usual settings.
class Setting {
 public:
  Setting() : folder_(MakeFolder()), prefs_(folder_) {
    Platform::PreferenceStore::SetCurrent(&prefs_);
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    ActData act;
    for (int i = 0; i < 60; ++i) {
      auto chapter = std::make_shared<ChapterData>();
      chapter->id = 101 + i;
      chapter->objective = 2048;
      chapter->path = "Levels/bench";
      act.chapters.push_back(chapter);
      prefs_.SetInt(Progress::BestKey(chapter->id), 256);
    }
    story_.acts.push_back(act);
    prefs_.SetString(PlayerPrefsHelper::LANG, "fr");
    prefs_.SetString(PlayerPrefsHelper::SOUND, "True");
    prefs_.SetString(PlayerPrefsHelper::THEME, "TesselleTheme");
    prefs_.SetString(PlayerPrefsHelper::HELP_AT_STARTUP, "False");
    prefs_.Save();
  }
  ~Setting() {
    Platform::PreferenceStore::SetCurrent(nullptr);
    Platform::Log::SetSink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  const StoryData& Story() const { return story_; }
  Platform::PreferenceStore& Prefs() { return prefs_; }
  std::uintmax_t FileBytes() const { return std::filesystem::file_size(prefs_.File()); }

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesselle-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
  }
  std::filesystem::path folder_;
  Platform::PreferenceStore prefs_;
  StoryData story_;
};

ProjectTesselle::GameStartInput Size() {
  ProjectTesselle::GameStartInput size;
  size.Width = 4;
  size.Height = 4;
  return size;
}

// A game well into play (a full undo history), on a board that keeps going: each step plays the
// first allowed direction and starts again when the board is stuck.
class Player {
 public:
  Player(Progress& progress) : progress_(progress) {
    GameManager::SetSeedSource(
        [seeds = std::make_shared<ProjectTesselle::SplitMix64>(5)] { return static_cast<std::uint32_t>((*seeds)()); });
    game_ = progress_.StartGame(engine_, Size());
    for (std::size_t i = 0; i < GameManager::HISTORY_LIMIT; ++i) Turn();
  }
  ~Player() { GameManager::SetSeedSource(nullptr); }
  void Turn() {
    if (game_.AvailableMoves.empty()) game_ = engine_.Start(Size());
    ProjectTesselle::GameTurnInput input;
    input.Move = game_.AvailableMoves[turn_++ % game_.AvailableMoves.size()];
    game_ = engine_.Turn(input);
  }
  void Record() { progress_.RecordTurn(engine_, game_); }

 private:
  Progress& progress_;
  GameManager engine_;
  Game game_;
  std::size_t turn_ = 0;
};

// One turn played untimed, then recorded (and, with `save`, written to storage: temporary file,
// fsync, rename, as the store does at the end of a frame that changed a value) under the clock. The
// counter is the board's text, or the file written, per turn.
void RecordTurns(benchmark::State& state, bool save) {
  Setting setting;
  Progress progress(setting.Story());
  progress.Open(setting.Story().acts[0].chapters[0]);
  Player player(progress);
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    player.Turn();
    state.ResumeTiming();
    player.Record();
    if (save && !setting.Prefs().Save()) state.SkipWithError("the save failed");
    state.PauseTiming();
    bytes +=
        static_cast<double>(save ? setting.FileBytes() : setting.Prefs().GetString(Progress::BoardKey(101)).size());
    state.ResumeTiming();
  }
  state.counters[save ? "bytes_written" : "board_text_bytes"] =
      benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}

// What a turn costs the progress in memory: the best tile, the outcome and the board's text.
void BM_RecordTurn(benchmark::State& state) { RecordTurns(state, false); }
BENCHMARK(BM_RecordTurn)->Unit(benchmark::kMicrosecond);

// The same turn and the preferences written.
void BM_SavePerTurn(benchmark::State& state) { RecordTurns(state, true); }
BENCHMARK(BM_SavePerTurn)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same save without a game in progress: one best tile changed, as a save of a new best was
// before the board was kept.
void BM_SaveWithoutBoard(benchmark::State& state) {
  Setting setting;
  std::int32_t best = 2;
  for (auto _ : state) {
    best = best == 2048 ? 2 : best * 2;
    setting.Prefs().SetInt(Progress::BestKey(101), best);
    if (!setting.Prefs().Save()) state.SkipWithError("the save failed");
  }
  state.counters["bytes_written"] = static_cast<double>(setting.FileBytes());
}
BENCHMARK(BM_SaveWithoutBoard)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
