#pragma once

#include "commons/inputs/InputDetector.h"
#include "platform/core/Math.h"

namespace Commons::Inputs {

// A finger swipe that begins over its own object, read by quadrant with a dead zone around the
// axes: upper right is Up, upper left Left, lower left Down, lower right Right. The direction is
// taken from the whole way the finger has gone since the swipe began, once that way is `Margin`
// canvas units long, so a slow start or a wobbling first frame does not decide it. One swipe gives
// at most one event; the swipe ends when the finger rests or when a new finger touches the screen
// (quick swipes one after the other never rest). A rest is a stillness of `kRestSeconds` of frame
// time, not one frame: on fast screens, and with touch reports that come late, frames without a
// movement fall in the middle of one moving swipe.
class TouchSwipeDetector : public Platform::ComponentOf<TouchSwipeDetector, InputDetector> {
 public:
  static constexpr std::string_view kTypeName = "TouchSwipeDetector";
  static constexpr float MARGIN_IN_DEGREE = 5;
  static constexpr float MIN_DIRECTION = 0;
  // Longer than the gap between two touch reports of a moving finger, even a late one (reports
  // come at 60 Hz or more), and shorter than the pause a player makes between two swipes.
  static constexpr double kRestSeconds = 0.06;

  // The shortest swipe that counts, in canvas units: the same length of finger on every screen.
  float Margin = 30;
  bool swiping = false;
  bool eventSent = false;
  Platform::Vec2 lastPosition;  // where the swipe began

  void OnFrame() override;
  void ReadSettings(const nlohmann::json& settings) override;

 private:
  void Decide(Platform::Vec2 d);
  // Screen pixels per canvas unit: the canvas above the object, or for a world object the scene's
  // first canvas, or a canvas of the default reference resolution.
  float ScaleFactor() const;
  long long touchId_ = -1;  // the finger of the current swipe
  float marginPixels_ = 0;  // Margin on this screen, taken when the swipe begins
  double lastMoved_ = 0;    // frame time of the finger's last movement
};

}  // namespace Commons::Inputs
