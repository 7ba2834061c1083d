#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace Platform {

// Timing of the page's recent frames, for the page's figures: how long each frame's work took
// and how far apart the frames started, over the last kFrames frames.
class WebFrameStats {
 public:
  static constexpr std::size_t kFrames = 240;

  // One frame that started at `startMs` (any steady clock), worked `workMs` and moved the game's
  // clock on by `stepMs`.
  void Add(double startMs, double workMs, double stepMs);
  // {"frames":N,"workMedianMs":..,"workP95Ms":..,"intervalMedianMs":..,"stepMaxMs":..} over the
  // recent frames.
  std::string Json() const;

 private:
  std::array<double, kFrames> work_{};
  std::array<double, kFrames> interval_{};
  std::array<double, kFrames> step_{};
  std::size_t count_ = 0;
  double lastStart_ = 0;
};

}  // namespace Platform
