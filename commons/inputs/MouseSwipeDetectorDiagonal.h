#pragma once

#include "commons/inputs/InputDetector.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace Commons::Inputs {

// A drag that starts on its own object's rectangle, read by quadrant: upper right is Up, upper
// left Left, lower left Down, lower right Right. The release is evaluated one frame later. The
// detection area is measured when the component first runs and again at every frame: a resized
// window scales the canvas, and the screen's layout may move or resize the object.
class MouseSwipeDetectorDiagonal : public Platform::ComponentOf<MouseSwipeDetectorDiagonal, InputDetector> {
 public:
  static constexpr std::string_view kTypeName = "MouseSwipeDetectorDiagonal";

  float margin = 30;
  Platform::Vec2 initialPos{-1, -1};
  // Lower-left and upper-right corners, canvas units relative to the canvas centre.
  Platform::Vec2 detectionAreaBegin;
  Platform::Vec2 detectionAreaEnd;
  float scaleFactor = 1;

  void OnStart() override;
  void OnFrame() override;

  void ResizeDetectionArea();
  Platform::Vec2 ToCanvasPosition(Platform::Vec2 screen) const;
  bool IsInsideArea(Platform::Vec2 screen) const;
  void Calculate(Platform::Vec2 initial, Platform::Vec2 final);
  // Degrees from the positive x axis, counter-clockwise, 0 to 360.
  static float ToAngle(Platform::Vec2 d);

  void ReadSettings(const nlohmann::json& settings) override;

 private:
  static Platform::Routine CalculateNextFrame(MouseSwipeDetectorDiagonal* self, Platform::Vec2 initial);
};

}  // namespace Commons::Inputs
