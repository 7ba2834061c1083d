#pragma once

#include "platform/media/AppOptions.h"

namespace Platform {

// The game's run: resources, preferences, window, sound, runtime and the frame loop
// (poll input -> runtime step -> draw -> present when something was drawn -> wait for the frame
// time).
class App {
 public:
  // The scene opened when the one asked for is not in the resources.
  static constexpr const char* kFallbackScene = "Gallery";

  explicit App(AppOptions options) : options_(std::move(options)) {}

  // Returns the process exit code. Start-up failures (no display, no such resources) throw.
  int Run();

 private:
  AppOptions options_;
};

}  // namespace Platform
