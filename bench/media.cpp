// Start-up to the first drawn frame and the steady cost of a frame of the gallery scene, each beside
// a bare SDL2 program with the same off-screen window, driver and software renderer that fills one
// rectangle a frame (the floor).
//
//   bench_media [--tesselle PATH] [--runs N] [--frames N]
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/PointerDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Window.h"

// Handed to posix_spawn as it stands, so the children inherit this process's environment,
// including main's removal of SDL_AUDIODRIVER.
extern char** environ;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// CPU time of the whole process, every thread included. Time spent blocked or asleep does not
// count, so it can be far below the wall time.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The steady clock has an arbitrary zero, so only differences between two readings mean anything.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Used for both steady-frame loops: the gallery and the floor must share these options, or their
// difference would measure more than the scene.
Platform::WindowOptions Offscreen() {
  Platform::WindowOptions o;
  o.headless = true;
  o.software = true;
  o.width = kWidth;
  o.height = kHeight;
  return o;
}

void FillOneRect(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 30, 42, 56, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 74, 144, 217, 255);
  SDL_Rect r{20, 500, 240, 60};
  SDL_RenderFillRect(renderer, &r);
}

// The floor's child process: open the window, draw one frame, present, quit.
int BareFirstFrame() {
  // The same driver and window surface as the game's headless mode.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  // A failed window leaves the renderer null too, so this one check covers both. The exit code 1
  // makes SpawnMs stop the benchmark.
  if (!renderer) return 1;
  FillOneRect(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// Milliseconds from spawning the command to its exit; the best of `runs`.
double SpawnMs(const std::vector<std::string>& command, int runs) {
  // The minimum drops runs slowed by other work on the machine. The start value is above any
  // plausible time, so the first run replaces it.
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Read before the spawn, so process creation and program loading are part of the result.
    const double start = WallSeconds();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the command's first entry must be a path to the
    // program.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      std::fprintf(stderr, "cannot run %s\n", argv[0]);
      std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = (WallSeconds() - start) * 1000;
    // A child that dies early would look like a very fast start, so a failure ends the benchmark
    // instead of entering the minimum.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s failed\n", argv[0]);
      std::exit(1);
    }
    best = std::min(best, ms);
  }
  return best;
}

struct FrameCost {
  double cpuMs = 0;
  double wallMs = 0;
};

// Runs 30 unmeasured frames, then returns the mean over the rest: 600 frames that use 1.2 s of CPU
// give 1200 / 600 = 2 ms. `frames` must be above zero because it is the divisor.
FrameCost Measure(int frames, const std::function<void()>& frame) {
  for (int i = 0; i < 30; ++i) frame();  // warm caches: textures, fonts, labels
  const double cpu = CpuSeconds();
  const double wall = WallSeconds();
  for (int i = 0; i < frames; ++i) frame();
  return {(CpuSeconds() - cpu) * 1000 / frames, (WallSeconds() - wall) * 1000 / frames};
}

FrameCost BareFrames(int frames) {
  Platform::Window window(Offscreen());
  return Measure(frames, [&] {
    SDL_Event e;
    // Empties the event queue as the gallery loop does, so the cost of polling is in both figures.
    while (SDL_PollEvent(&e)) {
    }
    FillOneRect(window.Renderer());
    window.Present();
  });
}

FrameCost GalleryFrames(int frames, const std::filesystem::path& prefs) {
  Platform::ResourceStore store(Platform::ResourceStore::DefaultRoot());
  Platform::ResourceStore::SetCurrent(&store);
  Platform::PreferenceStore preferences(prefs);
  Platform::PreferenceStore::SetCurrent(&preferences);
  Platform::Window window(Offscreen());
  Platform::RegisterMediaComponents();
  FrameCost cost;
  {
    // The inner scope destroys the renderer, dispatcher and runtime while the window and both
    // stores still exist and are current. The current pointers are cleared only afterwards, before
    // the stores themselves go.
    Platform::Runtime runtime;
    runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    Platform::PointerDispatcher dispatcher(runtime);
    Platform::SceneRenderer renderer(window.Renderer());
    runtime.LoadScene("Gallery");
    cost = Measure(frames, [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      // A fixed step advances the scene equally on every run, however long the frame really took.
      runtime.Step(1.0f / 60);
      renderer.Draw(runtime.ActiveScene());
      window.Present();
    });
  }
  Platform::PreferenceStore::SetCurrent(nullptr);
  Platform::ResourceStore::SetCurrent(nullptr);
  return cost;
}

}  // namespace

int main(int argc, char** argv) {
  // Checked before the options: the benchmark starts its own executable with this argument to get
  // the floor's start-up time.
  if (argc > 1 && std::strcmp(argv[1], "--bare-first-frame") == 0) return BareFirstFrame();
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  // Two levels up from the executable, then main/tesselle: build/bench/bench_media looks for
  // build/main/tesselle.
  std::string tesselle = (self.parent_path().parent_path() / "main" / "tesselle").string();
  int runs = 10;
  int frames = 600;
  // Options are read as name and value pairs. An unknown name is skipped with its value, and a
  // last name without a value is ignored. Counts below 1 or without a number become 1, since atoi
  // gives 0 for text.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--tesselle") == 0) tesselle = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
  }
  // Headless runs are silent: no audio device for the game or the floor.
  unsetenv("SDL_AUDIODRIVER");
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / ("tesselle-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(prefs);

  // The start-up runs come first, while this process has not yet opened a window or started SDL
  // video.
  const double bareStart = SpawnMs({self.string(), "--bare-first-frame"}, runs);
  const double gameStart =
      SpawnMs({tesselle, "--headless", "--frames", "1", "--scene", "Gallery", "--prefs", prefs.string()}, runs);
  const FrameCost bare = BareFrames(frames);
  const FrameCost gallery = GalleryFrames(frames, prefs);
  std::filesystem::remove_all(prefs);

  std::printf("start-up to first frame (best of %d, spawn to exit)\n", runs);
  std::printf("  bare SDL2          %8.2f ms\n", bareStart);
  std::printf("  tesselle gallery   %8.2f ms   ratio %.2f (target <= 1.5)\n", gameStart, gameStart / bareStart);
  std::printf("steady frame, software renderer %dx%d, mean of %d frames\n", kWidth, kHeight, frames);
  std::printf("  bare SDL2          %8.3f ms cpu  %8.3f ms wall\n", bare.cpuMs, bare.wallMs);
  std::printf("  gallery            %8.3f ms cpu  %8.3f ms wall\n", gallery.cpuMs, gallery.wallMs);
  std::printf("  gallery - floor    %8.3f ms cpu (target <= 3)\n", gallery.cpuMs - bare.cpuMs);
  return 0;
}
