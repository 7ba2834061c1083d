#include "platform/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/RealClock.h"
#include "platform/core/Runtime.h"
#include "platform/media/App.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/DesktopDevice.h"
#include "platform/media/MixerApi.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebFrameStats.h"
#include "platform/web/WebPreferenceStore.h"

namespace Platform {

namespace {
// Where the page puts the stored preferences (web/prefs.js) and packs the resources.
constexpr const char* kPrefsFolder = "/prefs";
constexpr const char* kResources = "/resources";
// The display rate the frame interval is counted in; phones run at 60 Hz or a multiple of it.
constexpr int kDisplayRate = 60;
// A screen that has drawn nothing and had no input for this long is idle: the loop then runs on a
// slow timer instead of every animation frame, so that the phone can rest, and the player's next
// touch or key brings the animation frames back at once (tesselle_wake). After a few seconds more
// the timer slows again: each idle frame still costs its steps and the comparison of its drawing.
// Routines and timers due meanwhile run up to one idle interval late. Once no sound plays, the
// page's audio context is suspended too: SDL mixes silence into it many times a second, which
// costs more than the frames.
constexpr double kIdleAfterMs = 1000;
constexpr int kIdleIntervalMs = 250;
constexpr double kDeepIdleAfterMs = 5000;
constexpr int kDeepIdleIntervalMs = 1000;
// The start-up runs in slices of about this much of an animation frame (at least one step each):
// the page paints, takes input and shows the progress between them.
constexpr double kStartSliceMs = 8;

struct Loop {
  explicit Loop(AppOptions options) : app(std::move(options), App::StepByStep{}) {}
  App app;
  std::optional<RealClock> clock;  // made once the start-up is done
  WebFrameStats stats;
  bool first = true;
  bool lost = false;  // the page's WebGL context is gone: no frames until it is back
  int interval = 0;   // display frames per game frame; minus the timer's milliseconds while idle
  bool idle = false;
  bool audioSuspended = false;
  double lastBusyMs = 0;   // when a frame last drew or had input
  double startedAtMs = 0;  // the start-up's first slice, and its longest one, for the log
  double longestSliceMs = 0;
  std::string longestSlice;
};
Loop* loop = nullptr;  // lives as long as the page

void Pace(int targetFrameRate) {
  const int interval =
      targetFrameRate > 0
          ? std::max(1, static_cast<int>(std::lround(static_cast<double>(kDisplayRate) / targetFrameRate)))
          : 1;
  if (interval == loop->interval) return;
  loop->interval = interval;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Rest(int intervalMs) {
  loop->idle = true;
  loop->interval = -intervalMs;  // the next Pace sets the animation frames again
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, intervalMs);
}

// While idle: the audio context rests once the last sound has ended.
// clang-format off
void QuietAudio() {
  if (loop->audioSuspended || !AudioDevice::Available() || AudioDevice::Mixer().Playing(-1) > 0) return;
  loop->audioSuspended = true;
  EM_ASM({
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'running') audio.suspend();
  });
}

// Back to the animation frames. Between frames (an event woke the page) the slow timer's pending
// call is dropped and the next frame asked for now; in a frame, the loop's next call is asked for
// the new way when the frame returns.
void Wake(bool betweenFrames) {
  if (loop->audioSuspended) {
    loop->audioSuspended = false;
    EM_ASM({
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
    });
  }
  // clang-format on
  loop->idle = false;
  loop->lastBusyMs = NowMs();
  const int rate = loop->app.GetRuntime().GetDevice().TargetFrameRate();
  if (!betweenFrames) {
    Pace(rate);
    return;
  }
  // The rest is no frame's duration: the finger that woke the page must not look as if it had
  // rested on the screen since the last slow frame.
  loop->clock->Elapsed();
  emscripten_pause_main_loop();
  Pace(rate);
  emscripten_resume_main_loop();
}

// Idle or not after a frame that started at `startMs`.
void Settle(double startMs) {
  Runtime& runtime = loop->app.GetRuntime();
  const bool busy = loop->app.LastFrameDrawn() || loop->app.Preparing() || runtime.LastInputTime() >= runtime.Time();
  if (busy) loop->lastBusyMs = startMs;
  if (loop->idle) {
    if (busy) {
      Wake(false);
    } else {
      QuietAudio();
      if (startMs - loop->lastBusyMs >= kDeepIdleAfterMs && loop->interval != -kDeepIdleIntervalMs)
        Rest(kDeepIdleIntervalMs);
    }
  } else if (startMs - loop->lastBusyMs >= kIdleAfterMs) {
    Rest(kIdleIntervalMs);
  } else {
    Pace(runtime.GetDevice().TargetFrameRate());
  }
}

// EM_ASM names its arguments $0, $1...
// clang-format off
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
void ShowStartProgress(int done, int total) {
  EM_ASM({
    if (Module.tesselleStarting) Module.tesselleStarting($0, $1);
  }, done, total);
}
#pragma clang diagnostic pop
// clang-format on

// A slice of the start-up; the frames start once it is done.
void StartSlice() {
  const double start = NowMs();
  if (loop->startedAtMs == 0) loop->startedAtMs = start;
  const StartUp& steps = loop->app.GetStartUp();
  std::string names;
  bool more = true;
  try {
    do {
      names += (names.empty() ? "" : ", ") + steps.NextName();
      more = loop->app.StartStep();
    } while (more && NowMs() - start < kStartSliceMs);
  } catch (const std::exception& e) {
    Log::Error(std::string("the game could not start: ") + e.what());
    emscripten_cancel_main_loop();
    EM_ASM(Module.tesselleStartFailed && Module.tesselleStartFailed());
    return;
  }
  if (NowMs() - start > loop->longestSliceMs) {
    loop->longestSliceMs = NowMs() - start;
    loop->longestSlice = std::move(names);
  }
  ShowStartProgress(static_cast<int>(steps.StepsDone()), static_cast<int>(steps.Count()));
  if (more) return;
  char line[160];
  std::snprintf(line, sizeof line, "started in %.0f ms; the longest slice %.0f ms", NowMs() - loop->startedAtMs,
                loop->longestSliceMs);
  Log::Debug(line + (" (" + loop->longestSlice + ")"));
  loop->clock.emplace(loop->app.GetRuntime().GetDevice());
  Pace(loop->app.GetRuntime().GetDevice().TargetFrameRate());
}

void OnAnimationFrame() {
  if (!loop->clock) {
    StartSlice();
    return;
  }
  if (loop->lost) return;
  const double start = NowMs();
  float dt = 0;
  try {
    // On the idle timer a frame gets its whole interval (and a little late), or the game's clock
    // would fall behind the page's and its timers come in bursts.
    const float paced = loop->interval < 0 ? 1.5f * static_cast<float>(-loop->interval) / 1000.0f : 0.0f;
    const float elapsed = loop->clock->Elapsed(paced);
    dt = loop->first ? loop->app.FixedStep() : elapsed;
    loop->app.Frame(dt);  // a page's run never ends: WebDevice::Quit only saves
  } catch (const std::exception& e) {
    // The frame's own steps are guarded; what reaches here (the renderer, the window) ends the run.
    Log::Error(std::string("the game stopped: ") + e.what());
    emscripten_cancel_main_loop();
    EM_ASM(Module.tesselleStopped && Module.tesselleStopped());
    return;
  }
  loop->stats.Add(start, NowMs() - start, 1000.0 * dt, loop->idle);
  if (loop->first && loop->app.LastFrameDrawn()) {  // the loading screen stays until the screen is made
    loop->first = false;
    loop->lastBusyMs = start;
    EM_ASM(Module.tesselleFirstFrame && Module.tesselleFirstFrame());
  }
  Settle(start);
}

void ToConsole(Log::Level level, std::string_view line) {
  const std::string text = "[tesselle] " + std::string(line);
  emscripten_log(level == Log::Level::Error ? EM_LOG_CONSOLE | EM_LOG_ERROR : EM_LOG_CONSOLE, "%s", text.c_str());
}
}  // namespace

void WebHost::Start(AppOptions options) {
  Log::SetSink(ToConsole);
  if (!options.prefs) options.prefs = kPrefsFolder;
  if (!options.resources) options.resources = kResources;
  options.makeDevice = [](Window* window) { return std::make_unique<WebDevice>(window); };
  options.makePreferences = [](const std::filesystem::path& folder) {
    return std::make_unique<WebPreferenceStore>(folder);
  };
  loop = new Loop(std::move(options));
  // 0 fps with "simulate infinite loop" off: the browser's animation frames, and main returns. The
  // first of them start the game (StartSlice).
  emscripten_set_main_loop(OnAnimationFrame, 0, 0);
  // Captured on the window, so that they run before the events reach SDL's own listeners.
  // clang-format off
  EM_ASM({
    const wake = function() { Module._tesselle_wake(); };
    for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'keydown', 'keyup', 'wheel',
                        'resize', 'focus', 'visibilitychange'])
      window.addEventListener(type, wake, {capture: true, passive: true});
  });
  // clang-format on
}

}  // namespace Platform

extern "C" {

// The page is hidden: save what changed now, the page may not come back.
// Hidden, frozen and left all call it: only what changed is written, once.
EMSCRIPTEN_KEEPALIVE void tesselle_page_hidden() {
  // Nothing changes before the game has started; its preferences may not be open yet.
  if (!Platform::loop || !Platform::loop->clock) return;
  if (Platform::PreferenceStore::Current().HasUnsavedChanges()) Platform::DesktopDevice::SaveForBackground();
}

// The page's WebGL context was lost (web/page.js keeps it restorable): what the GPU held is let go
// while it is gone, and made again when it is back.
EMSCRIPTEN_KEEPALIVE void tesselle_gpu_lost() {
  if (!Platform::loop || Platform::loop->lost) return;
  Platform::loop->lost = true;
  Platform::Runtime::Guard("letting the lost GPU go", [] { Platform::loop->app.DropRenderer(); });
}

// 1 when the game draws again, 0 when the renderer could not be made (logged).
EMSCRIPTEN_KEEPALIVE int tesselle_gpu_restored() {
  if (!Platform::loop) return 0;
  if (Platform::Runtime::Guard("drawing again on the restored GPU", [] { Platform::loop->app.RestoreRenderer(); }))
    Platform::loop->lost = false;
  return Platform::loop->lost ? 0 : 1;
}

// The player touched the page (or it changed size, or came back): frames at the full rate again.
EMSCRIPTEN_KEEPALIVE void tesselle_wake() {
  if (Platform::loop && Platform::loop->idle) Platform::Wake(true);
}

// Frame timing of the recent frames as JSON (the page's own figures; see WebFrameStats).
EMSCRIPTEN_KEEPALIVE const char* tesselle_frame_stats() {
  static std::string json;
  json = Platform::loop ? Platform::loop->stats.Json() : "{}";
  return json.c_str();
}
}
