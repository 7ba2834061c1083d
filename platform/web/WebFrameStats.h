#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace Platform {

// Timing of the page's recent frames, for the page's figures: how long each frame's work took
// and how far apart the frames started, over the last kFrames frames paced by the animation
// frames. Frames of an idle page, on its slow timer, are only counted.
class WebFrameStats {
 public:
  static constexpr std::size_t kFrames = 240;

  // One frame that started at `startMs` (any steady clock), worked `workMs` and moved the game's
  // clock on by `stepMs`; `resting`: run by the idle page's timer.
  void Add(double startMs, double workMs, double stepMs, bool resting = false);
  // {"frames":N,"restingFrames":N,"workMedianMs":..,"workP95Ms":..,"intervalMedianMs":..,
  // "stepMaxMs":..}: every frame counted, the timing over the recent paced ones.
  std::string Json() const;

 private:
  std::array<double, kFrames> work_{};
  std::array<double, kFrames> interval_{};
  std::array<double, kFrames> step_{};
  std::size_t count_ = 0;    // every frame
  std::size_t resting_ = 0;  // of which on the idle timer
  std::size_t paced_ = 0;    // the others, in the rings
  std::size_t lastCount_ = 0;
  double lastStart_ = 0;
};

}  // namespace Platform
