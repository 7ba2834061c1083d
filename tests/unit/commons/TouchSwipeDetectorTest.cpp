#include <gtest/gtest.h>

#include <string>

#include "commons/inputs/TouchSwipeDetector.h"
#include "platform/core/Camera.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

using Commons::Inputs::TouchSwipeDetector;
using Platform::Vec2;

namespace {

// A 540 x 960 screen seen by a camera of size 5 (96 pixels per world unit) and a 4 x 4 unit board
// at the origin: on screen x 78..462 and y 288..672.
class TouchFixture : public ::testing::Test {
 protected:
  static constexpr long long kFinger = 7;
  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime};
  Platform::SceneObject& world = runtime.ActiveScene().AddRoot("World");
  TouchSwipeDetector* detector = nullptr;
  std::string fired;
  Vec2 finger;

  void SetUp() override {
    world.AddChild("Main Camera").AddComponent<Platform::Camera>().orthographicSize = 5;
    Platform::SceneObject& board = world.AddChild("Board");
    board.AddComponent<Platform::LayoutRect>().sizeDelta = {4, 4};
    detector = &board.AddComponent<TouchSwipeDetector>();
    detector->Left = [this] { fired += "L"; };
    detector->Right = [this] { fired += "R"; };
    detector->Up = [this] { fired += "U"; };
    detector->Down = [this] { fired += "D"; };
  }

  void Put(Vec2 at) {
    finger = at;
    driver.TouchDown(kFinger, at);
    driver.StepFrame();
  }
  void MoveBy(Vec2 d, int frames) {
    for (int i = 0; i < frames; ++i) {
      finger = finger + d;
      driver.TouchMove(kFinger, finger);
      driver.StepFrame();
    }
  }
  void Rest() { driver.StepFrame(); }
};

}  // namespace

TEST_F(TouchFixture, OneEventPerSwipeDecidedAtItsSecondMovingFrame) {
  Put({270, 480});
  MoveBy({10, 10}, 6);  // 45 degrees, however long the finger keeps moving
  EXPECT_EQ(fired, "U");
  MoveBy({-10, 5}, 3);  // still the same swipe
  EXPECT_EQ(fired, "U");

  Rest();  // the finger rests a frame: the swipe is over
  EXPECT_FALSE(detector->swiping);
  MoveBy({-10, 5}, 2);  // about 153 degrees
  EXPECT_EQ(fired, "UL");
}

TEST_F(TouchFixture, AnglesNearTheAxesFireNothing) {
  struct Case {
    Vec2 d;
    const char* expected;
  };
  // 3 degrees; exactly on an axis; 88 degrees; 30, 210 and 300 degrees.
  for (const Case& c : {Case{{20, 1.048f}, ""}, Case{{0, 20}, ""}, Case{{0.7f, 20}, ""}, Case{{17.3f, 10}, "U"},
                        Case{{-17.3f, -10}, "D"}, Case{{10, -17.3f}, "R"}}) {
    fired.clear();
    Put({270, 480});
    MoveBy(c.d, 3);
    EXPECT_EQ(fired, c.expected) << c.d.x << "," << c.d.y;
    driver.TouchUp(kFinger);
    Rest();
    Put({270, 480});  // a resting frame ends the swipe
    driver.TouchUp(kFinger);
    Rest();
  }
}

TEST_F(TouchFixture, SwipeBeginsWhereItFirstMovesOverTheObject) {
  Put({270, 250});       // below the board
  MoveBy({0, 20}, 2);    // 270 (outside), then 290 (inside): the swipe starts at (270, 290)
  EXPECT_TRUE(detector->swiping);
  EXPECT_EQ(detector->lastPosition, (Vec2{270, 290}));
  MoveBy({20, -5}, 1);   // 346 degrees from there (63 from where the finger came down)
  EXPECT_EQ(fired, "R");
}

TEST_F(TouchFixture, LiftingTheFingerChangesNothing) {
  Put({270, 480});
  MoveBy({10, 10}, 2);
  ASSERT_EQ(fired, "U");
  driver.TouchUp(kFinger);
  Rest();
  EXPECT_TRUE(detector->swiping);
  EXPECT_TRUE(detector->eventSent);
}

TEST_F(TouchFixture, SilentUntilAllHandlersAreSet) {
  detector->Down = nullptr;
  Put({270, 480});
  MoveBy({10, 10}, 3);
  EXPECT_EQ(fired, "");
  EXPECT_FALSE(detector->swiping);
}

TEST_F(TouchFixture, EachNewFingerStartsANewSwipeEvenWithoutARestingFrame) {
  // Quick flicks: the finger moves in the frame it comes down and leaves without resting.
  long long id = 100;
  auto flick = [&](Vec2 from, Vec2 step) {
    ++id;
    driver.TouchDown(id, from);
    driver.TouchMove(id, from + step);
    driver.StepFrame();
    driver.TouchMove(id, from + step * 2);
    driver.StepFrame();
    driver.TouchUp(id);
    driver.StepFrame();
  };
  flick({270, 480}, {10, 10});
  flick({270, 480}, {-10, 5});
  EXPECT_EQ(fired, "UL");
}
