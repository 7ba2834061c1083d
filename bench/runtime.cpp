// One frame of the scene runtime: 2 000 objects with a per-frame component each, and 1 000 frame
// routines waiting on long timers (checked every frame, never due during the run).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace {

class Spinner : public Platform::ComponentOf<Spinner> {
 public:
  static constexpr std::string_view kTypeName = "Spinner";
  int frames = 0;
  void OnFrame() override { ++frames; }
};

Platform::Routine LongWait() {
  while (true) co_await Platform::WaitSeconds(1e6f);
}

void BM_RuntimeFrame(benchmark::State& state) {
  Platform::Runtime runtime;
  Platform::Scene& scene = runtime.ActiveScene();
  // Ten groups of 200 under a canvas-like root: a realistic depth of three.
  Platform::SceneObject& root = scene.AddRoot("Root");
  std::vector<Spinner*> spinners;
  for (int g = 0; g < 10; ++g) {
    Platform::SceneObject& group = root.AddChild("Group" + std::to_string(g));
    for (int i = 0; i < 200; ++i)
      spinners.push_back(&group.AddChild("Item" + std::to_string(i)).AddComponent<Spinner>());
  }
  for (int i = 0; i < 1000; ++i) spinners[static_cast<std::size_t>(i)]->StartRoutine(LongWait());
  runtime.Step(1.0f / 60);  // first runs and first routine steps out of the way

  for (auto _ : state) runtime.Step(1.0f / 60);

  benchmark::DoNotOptimize(spinners.front()->frames);
  state.counters["objects"] = 2000;
  state.counters["routines"] = runtime.RoutineCount();
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
