#pragma once

#include "commons/inputs/InputDetector.h"
#include "platform/core/Math.h"

namespace Commons::Inputs {

// A finger swipe that begins over its own object, read by quadrant with a dead zone around the
// axes: upper right is Up, upper left Left, lower left Down, lower right Right. The direction is
// taken from the whole way the finger has gone since the swipe began, once that way is `margin`
// canvas units long, so a slow start or a wobbling first frame does not decide it. One swipe gives
// at most one event; the swipe ends when the finger rests or when a new finger touches the screen
// (quick swipes one after the other never rest). A rest is judged from the touch reports' own
// times, report by report, never from the frame clock: a busy screen's late or long frames neither
// make a rest in the middle of a stroke nor hide one.
class TouchSwipeDetector : public Platform::ComponentOf<TouchSwipeDetector, InputDetector> {
 public:
  static constexpr std::string_view kTypeName = "TouchSwipeDetector";
  // Directions this close to an axis are too ambiguous to play.
  static constexpr double kDeadZoneDegrees = 5;
  // A finger that stops this long and then goes on starts a new swipe. A hesitation in the middle
  // of one stroke lasts up to about 150 ms; a player who means a second stroke without lifting
  // rests a quarter of a second or more.
  static constexpr double kRestSeconds = 0.2;

  // The shortest swipe that counts, in canvas units: the same length of finger on every screen.
  float margin = 30;
  bool swiping = false;
  bool eventSent = false;
  Platform::Vec2 swipeStart;

  void OnFrame() override;
  void ReadSettings(const nlohmann::json& settings) override;

 private:
  // One movement of the finger, from `from` to `to`, reported at `time`.
  void Follow(Platform::Vec2 from, Platform::Vec2 to, double time);
  void Decide(Platform::Vec2 d);
  // Screen pixels per canvas unit: the canvas above the object, or for a world object the scene's
  // first canvas, or a canvas of the default reference resolution.
  float ScaleFactor() const;
  long long touchId_ = -1;  // the finger of the current swipe
  float marginPixels_ = 0;  // margin on this screen, taken when the swipe begins
  double lastMoved_ = 0;    // report time of the finger's last movement
};

}  // namespace Commons::Inputs
