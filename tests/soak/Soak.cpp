// Seeded random play on the real scenes for a given time: taps at random points, finger swipes,
// arrow keys, Escape and taps on the buttons and toggles on screen (which start chapters, open and
// close dialogs and go back to the map), every frame drawn off-screen. It prints the live heap
// along the way and fails when an error is logged or the heap keeps growing after the warm-up:
// measured one second after each return to the map, so that like is compared with like.
//   soak [--seconds N] [--seed N] [--every SECONDS]
// Built with the sanitizers, a report of theirs ends the run.
#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count of live heap bytes (its header is not installed with GCC).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "dialogs/RegisterDialogs.h"
#include "engine/GameManager.h"
#include "platform/core/Button.h"
#include "platform/core/FixedClock.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Log.h"
#include "platform/core/PointerDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Toggle.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Window.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"
#include "support/TempFolder.h"

namespace {

using Platform::Vec2;

std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

struct Options {
  double seconds = 60;
  std::uint32_t seed = 1;
  double every = 10;  // seconds between memory lines
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    double number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    if (name == "--seconds")
      o.seconds = number;
    else if (name == "--seed")
      o.seed = static_cast<std::uint32_t>(number);
    else if (name == "--every")
      o.every = number;
  }
  return o;
}

// The centres of the buttons and toggles the player could tap now.
std::vector<Vec2> Targets(Platform::Scene& scene) {
  std::vector<Vec2> points;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    scene.Root(i).Walk(false, [&](const Platform::SceneObject& o) {
      const auto* button = o.GetComponent<Platform::Button>();
      const bool tappable = (button && button->interactable) || o.GetComponent<Platform::Toggle>();
      if (const auto* rect = o.GetComponent<Platform::LayoutRect>(); tappable && rect && !o.IsDestroyed()) {
        const Platform::Rect box = rect->ScreenRect();
        points.push_back({box.x + box.width / 2, box.y + box.height / 2});
      }
      return true;
    });
  }
  return points;
}

// One player's random hand: each call plans the input of the next frames.
class Player {
 public:
  Player(Platform::Runtime& runtime, std::uint32_t seed) : runtime_(runtime), random_(seed) {}

  void Frame() {
    Platform::Input& input = runtime_.GetInput();
    if (!finger_.empty()) {  // a gesture under way
      const Vec2 at = finger_.back();
      finger_.pop_back();
      if (finger_.empty())
        input.TouchUp(1);
      else
        input.TouchMove(1, at, runtime_.Time());
      return;
    }
    if (idle_ > 0) {
      --idle_;
      return;
    }
    const int roll = Pick(100);
    const float w = static_cast<float>(runtime_.ScreenWidth()), h = static_cast<float>(runtime_.ScreenHeight());
    if (roll < 30) {  // a button or toggle on screen, as the player aims at one
      const std::vector<Vec2> targets = Targets(runtime_.ActiveScene());
      if (!targets.empty()) Tap(targets[Pick(static_cast<int>(targets.size()))]);
    } else if (roll < 50) {
      Tap({Uniform(0, w), Uniform(0, h)});
    } else if (roll < 70) {  // a finger swipe, slightly curved, over 4 to 8 frames
      const Vec2 from{Uniform(0, w), Uniform(0, h)};
      const Vec2 to{Uniform(0, w), Uniform(0, h)};
      const int steps = 4 + Pick(5);
      const float bend = Uniform(-0.1f, 0.1f);
      input.TouchDown(1, from, runtime_.Time());
      for (int s = steps; s >= 1; --s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        finger_.push_back({from.x + (to.x - from.x) * t - (to.y - from.y) * bend * t * (1 - t),
                           from.y + (to.y - from.y) * t + (to.x - from.x) * bend * t * (1 - t)});
      }
    } else if (roll < 92) {
      constexpr Platform::Key kArrows[] = {Platform::Key::Left, Platform::Key::Right, Platform::Key::Up,
                                           Platform::Key::Down};
      input.ReleaseKey(kArrows[Pick(4)]);
    } else if (roll < 95) {
      input.ReleaseKey(Platform::Key::Escape);
    } else {
      idle_ = 10 + Pick(40);  // watching the animations
    }
  }

 private:
  void Tap(Vec2 at) {
    runtime_.GetInput().TouchDown(1, at, runtime_.Time());
    finger_.push_back(at);  // lifted on the next frame
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  Platform::Runtime& runtime_;
  std::mt19937 random_;
  std::vector<Vec2> finger_;  // the rest of the gesture, last point first
  int idle_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  TestSupport::TempFolder prefsFolder;
  Platform::ResourceStore store(Platform::ResourceStore::DefaultRoot());
  Platform::ResourceStore::SetCurrent(&store);
  Platform::PreferenceStore prefs(prefsFolder.Path());
  Platform::PreferenceStore::SetCurrent(&prefs);
  std::vector<std::string> errors;
  Platform::Log::SetSink([&errors](Platform::Log::Level level, std::string_view line) {
    if (level == Platform::Log::Level::Error) errors.emplace_back(line);
  });
  auto seeds = std::make_shared<std::mt19937>(options.seed);
  ProjectTesselle::GameManager::SetSeedSource([seeds] { return static_cast<std::uint32_t>((*seeds)()); });

  Platform::WindowOptions windowOptions;
  windowOptions.headless = true;
  Platform::Window window(windowOptions);
  Platform::RegisterMediaComponents();
  RegisterGameScreen();
  RegisterMenuScreen();
  RegisterDialogs();
  int exitCode = 0;
  {
    Platform::Runtime runtime;
    runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    Platform::PointerDispatcher dispatcher(runtime);
    Platform::SceneRenderer renderer(window.Renderer());
    Player player(runtime, options.seed);
    runtime.LoadScene("Menu");

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const auto megabytes = [] { return static_cast<double>(LiveHeapBytes()) / (1024.0 * 1024.0); };
    std::vector<double> heap;  // MB, a second after each return to the map
    long long frames = 0;
    int sceneSwitches = 0;
    int settle = 0;  // frames until the map just opened is measured
    std::string scene = runtime.ActiveScene().Name();
    double nextLine = 0;
    std::printf("seconds,frames,scene switches,live heap MB,on the map MB\n");
    while (elapsed() < options.seconds) {
      player.Frame();
      runtime.Step(1.0f / 30);
      renderer.Draw(runtime.ActiveScene());
      window.Present();
      ++frames;
      if (runtime.ActiveScene().Name() != scene) {
        scene = runtime.ActiveScene().Name();
        ++sceneSwitches;
        settle = scene == "Menu" ? 30 : 0;
      }
      if (settle > 0 && --settle == 0) heap.push_back(megabytes());
      if (elapsed() >= nextLine) {
        std::printf("%.0f,%lld,%d,%.1f,%.1f\n", elapsed(), frames, sceneSwitches, megabytes(),
                    heap.empty() ? 0.0 : heap.back());
        std::fflush(stdout);
        nextLine += options.every;
      }
      if (!errors.empty()) break;
    }
    for (const std::string& line : errors) std::printf("logged: %s\n", line.c_str());
    if (!errors.empty()) exitCode = 1;

    // Flat after the warm-up: the last quarter's median may not stand well above the second's.
    if (heap.size() >= 8) {
      const auto median = [&](std::size_t from, std::size_t to) {
        std::vector<double> part(heap.begin() + static_cast<long>(from), heap.begin() + static_cast<long>(to));
        std::nth_element(part.begin(), part.begin() + static_cast<long>(part.size() / 2), part.end());
        return part[part.size() / 2];
      };
      const std::size_t q = heap.size() / 4;
      const double warm = median(q, 2 * q), late = median(3 * q, heap.size());
      std::printf("live heap after warm-up %.1f MB, at the end %.1f MB\n", warm, late);
      if (late > warm * 1.15 + 4) {
        std::printf("the heap keeps growing\n");
        exitCode = 1;
      }
    }
    std::printf("%lld frames, %d scene switches in %.0f s, seed %u\n", frames, sceneSwitches, elapsed(), options.seed);
  }
  Platform::Log::SetSink(nullptr);
  Platform::ResourceStore::SetCurrent(nullptr);
  Platform::PreferenceStore::SetCurrent(nullptr);
  return exitCode;
}
