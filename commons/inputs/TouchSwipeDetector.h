#pragma once

#include "commons/inputs/InputDetector.h"
#include "platform/core/Math.h"

namespace Commons::Inputs {

// A finger swipe that begins over its own object, read by quadrant with a dead zone around the
// axes. One swipe gives at most one event; the swipe ends when the finger rests for a frame or
// when a new finger touches the screen (quick swipes one after the other never rest).
class TouchSwipeDetector : public Platform::ComponentOf<TouchSwipeDetector, InputDetector> {
 public:
  static constexpr std::string_view kTypeName = "TouchSwipeDetector";
  static constexpr float MARGIN_IN_DEGREE = 5;
  static constexpr float MIN_DIRECTION = 0;

  bool swiping = false;
  bool eventSent = false;
  Platform::Vec2 lastPosition;

  void OnFrame() override;

 private:
  void Decide(Platform::Vec2 d);
  long long touchId_ = -1;  // the finger of the current swipe
};

}  // namespace Commons::Inputs
