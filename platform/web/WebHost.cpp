#include "platform/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/RealClock.h"
#include "platform/core/Runtime.h"
#include "platform/media/App.h"
#include "platform/media/DesktopDevice.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebFrameStats.h"

namespace Platform {

namespace {
// Where the page mounts its IndexedDB-backed folder (web/prefs.js) and packs the resources.
constexpr const char* kPrefsFolder = "/prefs";
constexpr const char* kResources = "/resources";
// The display rate the frame interval is counted in; phones run at 60 Hz or a multiple of it.
constexpr int kDisplayRate = 60;

struct Loop {
  explicit Loop(AppOptions options) : app(std::move(options)), clock(app.GetRuntime().GetDevice()) {}
  App app;
  RealClock clock;
  WebFrameStats stats;
  bool first = true;
  bool lost = false;  // the page's WebGL context is gone: no frames until it is back
  int interval = 0;   // display frames per game frame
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

void OnAnimationFrame() {
  if (loop->lost) return;
  const double start = NowMs();
  float dt = 0;
  try {
    const float elapsed = loop->clock.Elapsed();
    dt = loop->first ? loop->app.FixedStep() : elapsed;
    loop->app.Frame(dt);  // a page's run never ends: WebDevice::Quit only saves
  } catch (const std::exception& e) {
    // The frame's own steps are guarded; what reaches here (the renderer, the window) ends the run.
    Log::Error(std::string("the game stopped: ") + e.what());
    emscripten_cancel_main_loop();
    EM_ASM(Module.tesselleStopped && Module.tesselleStopped());
    return;
  }
  loop->stats.Add(start, NowMs() - start, 1000.0 * dt);
  if (loop->first) {
    loop->first = false;
    EM_ASM(Module.tesselleFirstFrame && Module.tesselleFirstFrame());
  }
  Pace(loop->app.GetRuntime().GetDevice().TargetFrameRate());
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
  loop = new Loop(std::move(options));
  PreferenceStore::Current().SetSavedListener([] { EM_ASM(Module.tesselleSyncPrefs()); });
  // 0 fps with "simulate infinite loop" off: the browser's animation frames, and main returns.
  emscripten_set_main_loop(OnAnimationFrame, 0, 0);
  Pace(loop->app.GetRuntime().GetDevice().TargetFrameRate());
}

}  // namespace Platform

extern "C" {

// The page is hidden: save what changed now, the page may not come back.
// Hidden, frozen and left all call it: only what changed is written, once.
EMSCRIPTEN_KEEPALIVE void tesselle_page_hidden() {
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

// Frame timing of the recent frames as JSON (the page's own figures; see WebFrameStats).
EMSCRIPTEN_KEEPALIVE const char* tesselle_frame_stats() {
  static std::string json;
  json = Platform::loop ? Platform::loop->stats.Json() : "{}";
  return json.c_str();
}
}
