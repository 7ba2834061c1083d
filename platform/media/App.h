#pragma once

#include <memory>
#include <string>

#include "platform/media/AppOptions.h"
#include "platform/media/StartUp.h"

namespace Platform {

class Runtime;
class Window;

// The game's run: resources, preferences, window, sound and runtime, and one frame at a time
// (input -> runtime step -> draw -> present when something was drawn; the audio device opens after
// the first present). The desktop's Run waits out the frame time
// between frames; a host that owns the frame loop (the browser's animation frames) calls Frame itself.
class App {
 public:
  // The scene opened when the one asked for is not in the resources.
  static constexpr const char* kFallbackScene = "Gallery";

  // Opens everything and loads the first scene: the whole start-up (App.cpp lists its steps, their
  // order and why). Start-up failures (no display, no such resources) throw, naming the step.
  explicit App(AppOptions options);
  // Makes the run but starts nothing: StartStep runs the start-up a step at a time, for a host
  // whose thread must not be held for long (a browser's page).
  struct StepByStep {};
  App(AppOptions options, StepByStep);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The next step of the start-up; false once the run is started (and Frame may be called).
  // Failures throw as the constructor's do, and the start-up goes no further.
  bool StartStep();
  const StartUp& GetStartUp() const;

  // Runs one frame of `dt` seconds (once started). Returns false once the run is over (quit asked, or the frame
  // count of the options reached).
  bool Frame(float dt);
  // Whether the last Frame drew anything (a frame like the one before is not drawn).
  bool LastFrameDrawn() const { return lastDrawn_; }
  // Whether the last Frame stopped making what the screen shows before it was all there.
  bool Preparing() const;
  // The GPU lost what it held (a browser's lost WebGL context): the drawing caches, the renderer
  // and the window go, and frames do nothing until RestoreRenderer makes them again; the next frame
  // is then drawn whole, as the screen was.
  void DropRenderer();
  void RestoreRenderer();
  // The smallest drawable side a frame runs at: smaller (a viewport folded to a line), the game
  // waits, neither stepped nor drawn, until the size comes back.
  static constexpr int kMinSide = 32;

  // The duration to give the first frame (and every frame of a run with a frame count).
  float FixedStep() const;

  // Frames until the run is over, each lasting as the clock says. Returns the process exit code.
  int Run();

  Runtime& GetRuntime();
  const Window& GetWindow() const;

  // What is read ahead while the window opens (ParseAhead): the scene's file, then `content`.
  static std::vector<std::string> OpeningFiles(const std::string& scene, std::vector<std::string> content);

 private:
  struct Session;
  AppOptions options_;
  std::unique_ptr<Session> session_;
  long long frame_ = 0;
  bool lastDrawn_ = false;
};

}  // namespace Platform
