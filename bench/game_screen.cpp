// The game screen on the real "Game" scene, without drawing: opening it (load, bind, first
// drawing) and one turn with its redraw (a merge: two sliding tiles, a bonus label, the merge
// sound on a silent source). The screen runs at 30 frames per second, so a turn's two frames
// have 33 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "dialogs/RegisterDialogs.h"
#include "engine/Board.h"
#include "engine/Game.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "screens/game/GameScene.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"

namespace {

constexpr float kFrame = 1.0f / 30;

// Resources from the build, preferences in a fresh folder, the help pages switched off.
class Stores {
 public:
  Stores()
      : folder_(std::filesystem::temp_directory_path() / ("tesselle-bench-" + std::to_string(std::random_device()()))),
        store_(Platform::ResourceStore::DefaultRoot()),
        prefs_((std::filesystem::create_directories(folder_), folder_)) {
    Platform::ResourceStore::SetCurrent(&store_);
    Platform::PreferenceStore::SetCurrent(&prefs_);
    prefs_.SetString("pref.help_at_startup", "False");
    RegisterGameScreen();
    RegisterDialogs();
    RegisterMenuScreen();
  }
  ~Stores() {
    Main::ResetForTests();
    Platform::PreferenceStore::SetCurrent(nullptr);
    Platform::ResourceStore::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
  Platform::ResourceStore store_;
  Platform::PreferenceStore prefs_;
};

GameScene& OpenGame(Platform::Runtime& runtime) {
  runtime.LoadScene("Game");
  runtime.Step(kFrame);
  runtime.Step(kFrame);
  return *runtime.ActiveScene().Find("GameScene")->GetComponent<GameScene>();
}

void BM_GameScreenOpening(benchmark::State& state) {
  Platform::Runtime runtime;
  Stores stores;
  OpenGame(runtime);  // the root and the caches of the first opening out of the way
  for (auto _ : state) benchmark::DoNotOptimize(&OpenGame(runtime));
}
BENCHMARK(BM_GameScreenOpening)->Unit(benchmark::kMillisecond);

void BM_GameScreenMergeTurn(benchmark::State& state) {
  Platform::Runtime runtime;
  Stores stores;
  GameScene& screen = OpenGame(runtime);
  for (auto _ : state) {
    state.PauseTiming();
    ProjectTesselle::Game game;
    game.Width = 4;
    game.Height = 4;
    game.Board = std::make_shared<ProjectTesselle::Board>(4, 4);
    game.Board->At(0, 0).Value = 2;
    game.Board->At(0, 3).Value = 2;
    screen.PutGame(game);
    // Let the copies of the previous turn run out, so every turn starts from the same scene.
    for (int i = 0; i < 20; ++i) runtime.Step(kFrame);
    state.ResumeTiming();

    screen.DirectionAction(ProjectTesselle::Movement::Left);  // the turn, as the key's frame plays it
    runtime.Step(kFrame);                                     // the redraw with its slides and bonus
    runtime.Step(kFrame);                                     // the copies' first frame
  }
}
BENCHMARK(BM_GameScreenMergeTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
