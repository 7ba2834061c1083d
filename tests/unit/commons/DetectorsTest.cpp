#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "commons/inputs/KeysArrowDetector.h"
#include "commons/inputs/MouseSwipeDetector.h"
#include "commons/inputs/MouseSwipeDetectorDiagonal.h"
#include "platform/core/Canvas.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

using namespace Commons::Inputs;
using Platform::Vec2;

namespace {

// A 540 x 960 screen, a canvas of reference 1080 x 1920 (scale factor 0.5) and an 800 x 800 board
// at its centre: on screen the board spans x 70..470 and y 280..680.
class DetectorFixture : public ::testing::Test {
 protected:
  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime};
  Platform::SceneObject* board = nullptr;
  std::string fired;

  void SetUp() override {
    Platform::SceneObject& canvas = runtime.ActiveScene().AddRoot("UICanvas");
    canvas.AddComponent<Platform::Canvas>();
    board = &canvas.AddChild("UIBoard");
    board->AddComponent<Platform::LayoutRect>().sizeDelta = {800, 800};
  }

  template <class T>
  T& Attach() {
    T& detector = board->AddComponent<T>();
    detector.Left = [this] { fired += "L"; };
    detector.Right = [this] { fired += "R"; };
    detector.Up = [this] { fired += "U"; };
    detector.Down = [this] { fired += "D"; };
    return detector;
  }

  // Press, release `d` pixels away on the next frame, then let the detector's next frame run.
  void Drag(Vec2 from, Vec2 d) {
    driver.MovePointer(from);
    driver.PressPointer(from);
    driver.StepFrame();
    driver.MovePointer(from + d);
    driver.ReleasePointer(from + d);
    driver.StepFrame();
    driver.StepFrame();
  }
};

constexpr Vec2 kBoardCentre{270, 480};

}  // namespace

TEST_F(DetectorFixture, ArrowKeysFireOnReleaseOnePerFrameUpFirst) {
  Attach<KeysArrowDetector>();
  driver.StepFrame();

  driver.ReleaseKey(Platform::Key::Left);
  driver.ReleaseKey(Platform::Key::Up);
  driver.StepFrame();
  EXPECT_EQ(fired, "U");

  driver.ReleaseKey(Platform::Key::Left);
  driver.ReleaseKey(Platform::Key::Right);
  driver.StepFrame();
  driver.ReleaseKey(Platform::Key::Down);
  driver.StepFrame();
  driver.StepFrame();  // nothing released
  EXPECT_EQ(fired, "URD");
}

TEST_F(DetectorFixture, ArrowKeysStaySilentUntilAllHandlersAreSet) {
  auto& keys = Attach<KeysArrowDetector>();
  keys.Left = nullptr;
  driver.StepFrame();
  driver.ReleaseKey(Platform::Key::Up);
  driver.StepFrame();
  EXPECT_EQ(fired, "");
}

enum class Kind { Axes, Quadrants };

struct SwipeCase {
  Kind kind;
  Vec2 d;
  const char* expected;
};

// Lets CTest list the rows by what they test, not by their bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) {
  *os << (c.kind == Kind::Axes ? "axes" : "quadrants") << " drag " << c.d.x << "," << c.d.y << " gives "
      << (*c.expected ? c.expected : "nothing");
}

class SwipeTable : public DetectorFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, DragGivesDirection) {
  const SwipeCase& c = GetParam();
  if (c.kind == Kind::Axes)
    Attach<MouseSwipeDetector>();
  else
    Attach<MouseSwipeDetectorDiagonal>();
  driver.StepFrame();
  Drag(kBoardCentre, c.d);
  EXPECT_EQ(fired, c.expected) << "drag (" << c.d.x << ", " << c.d.y << ")";
}

INSTANTIATE_TEST_SUITE_P(AnglesAndMargins, SwipeTable,
                         ::testing::Values(
                             // Axes: the longer axis wins, a tie goes vertical, no minimum distance.
                             SwipeCase{Kind::Axes, {10, 10}, "U"}, SwipeCase{Kind::Axes, {-11, 10}, "L"},
                             SwipeCase{Kind::Axes, {0, 0}, ""}, SwipeCase{Kind::Axes, {3, -4}, "D"},
                             SwipeCase{Kind::Axes, {12, -4}, "R"}, SwipeCase{Kind::Axes, {-10, -10}, "D"},
                             // Quadrants with a margin of 30: below the margin on both axes nothing fires.
                             SwipeCase{Kind::Quadrants, {29, -29}, ""}, SwipeCase{Kind::Quadrants, {30, -5}, "R"},
                             SwipeCase{Kind::Quadrants, {-40, 40}, "L"}, SwipeCase{Kind::Quadrants, {0, -50}, "D"},
                             SwipeCase{Kind::Quadrants, {50, 0}, ""}, SwipeCase{Kind::Quadrants, {0, 50}, "U"},
                             SwipeCase{Kind::Quadrants, {-50, 0}, "L"}, SwipeCase{Kind::Quadrants, {40, 40}, "U"},
                             SwipeCase{Kind::Quadrants, {-40, -40}, "D"}, SwipeCase{Kind::Quadrants, {40, -40}, "R"},
                             SwipeCase{Kind::Quadrants, {50, -0.01f}, "R"}));

TEST_F(DetectorFixture, QuadrantDetectorAreaComesFromRectAndCanvasScale) {
  auto& detector = Attach<MouseSwipeDetectorDiagonal>();
  board->Rect()->anchoredPosition = {100, -50};
  driver.StepFrame();
  EXPECT_FLOAT_EQ(detector.scaleFactor, 0.5f);
  EXPECT_EQ(detector.detectionAreaBegin, (Vec2{-300, -450}));
  EXPECT_EQ(detector.detectionAreaEnd, (Vec2{500, 350}));
  // The area's border is outside.
  EXPECT_FALSE(detector.IsInsideArea({270 - 150, 480}));
  EXPECT_TRUE(detector.IsInsideArea({270 - 149, 480}));
}

TEST_F(DetectorFixture, QuadrantDetectorIgnoresPressOutsideAreaAndDecidesOneFrameLate) {
  Attach<MouseSwipeDetectorDiagonal>();
  driver.StepFrame();

  Drag({20, 20}, {0, 300});  // pressed outside the board, released on it
  EXPECT_EQ(fired, "");

  driver.PressPointer(kBoardCentre);
  driver.StepFrame();
  driver.ReleasePointer(kBoardCentre + Vec2{0, 100});
  driver.MovePointer(kBoardCentre + Vec2{0, 100});
  driver.StepFrame();
  EXPECT_EQ(fired, "") << "the release frame only schedules the calculation";
  // The position of the next frame is the one that counts.
  driver.MovePointer(kBoardCentre + Vec2{-100, 0});
  driver.StepFrame();
  EXPECT_EQ(fired, "L");
}
