#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commons/inputs/TouchSwipeDetector.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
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
  // The finger stays still long enough to end its swipe.
  void Rest() { driver.StepSeconds(0.1f); }
};

}  // namespace

TEST_F(TouchFixture, OneEventPerSwipeOnceTheFingerHasGoneTheMargin) {
  // No canvas in this scene: the margin of 30 canvas units is measured on the default reference
  // resolution, 15 pixels on this screen.
  Put({270, 480});
  MoveBy({5, 5}, 2);  // 14 pixels from where the finger came down: not yet a swipe
  EXPECT_EQ(fired, "");
  MoveBy({5, 5}, 1);  // 21 pixels at 45 degrees
  EXPECT_EQ(fired, "U");
  MoveBy({-10, 5}, 3);  // still the same swipe
  EXPECT_EQ(fired, "U");

  Rest();  // the swipe is over
  EXPECT_FALSE(detector->swiping);
  MoveBy({-10, 5}, 2);  // about 153 degrees
  EXPECT_EQ(fired, "UL");
}

TEST_F(TouchFixture, TheDirectionIsThatOfTheWholeWaySinceTheSwipeBegan) {
  struct Case {
    const char* name;
    std::vector<Vec2> steps;  // the finger's movement, frame by frame
    const char* expected;
  };
  const Case cases[] = {
      {"a first frame along the x axis, then up and right", {{2, 0}, {6, 7}, {8, 9}}, "U"},
      {"a first frame straight down, then down and left", {{0, -1}, {-7, -6}, {-9, -9}}, "D"},
      {"a first frame towards the upper right, then mostly down and right", {{3, 2}, {12, -10}, {12, -12}}, "R"},
      {"3 degrees", {{20, 1.048f}, {20, 1.048f}}, ""},
      {"exactly on an axis", {{0, 20}, {0, 20}}, ""},
      {"88 degrees", {{0.7f, 20}, {0.7f, 20}}, ""},
      {"30 degrees", {{17.3f, 10}}, "U"},
      {"210 degrees", {{-17.3f, -10}}, "D"},
      {"300 degrees", {{10, -17.3f}}, "R"},
      {"150 degrees", {{-17.3f, 10}}, "L"},
      {"a short wobble that never goes the margin", {{3, 2}, {-2, 4}, {4, -3}, {2, 3}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    Put({270, 480});
    for (Vec2 step : c.steps) MoveBy(step, 1);
    EXPECT_EQ(fired, c.expected);
    driver.TouchUp(kFinger);
    Rest();
  }
}

// On fast screens, or when a touch report comes late, frames without a movement fall in the middle
// of one moving swipe; only a stillness of some time is a rest, whatever the frame rate.
TEST_F(TouchFixture, FramesWithoutMovementInTheMiddleOfASwipeAreNoRest) {
  struct Case {
    int fps;
    int stillFrames;
    const char* expected;
  };
  const Case cases[] = {{120, 1, "U"}, {120, 6, "U"}, {120, 8, "UL"}, {60, 1, "U"},
                        {60, 3, "U"},  {60, 4, "UL"}, {30, 1, "U"},   {30, 2, "UL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.stillFrames) + " still frames");
    driver.Clock().SetStep(1.0f / static_cast<float>(c.fps));
    fired.clear();
    Put({270, 480});
    MoveBy({5, 5}, 3);
    driver.StepFrames(c.stillFrames);
    MoveBy({-10, 5}, 3);  // a new swipe, if the still frames were a rest, towards the upper left
    EXPECT_EQ(fired, c.expected);
    driver.TouchUp(kFinger);
    Rest();
  }
}

TEST_F(TouchFixture, TheMarginIsInCanvasUnitsOnEveryScreen) {
  world.AddChild("UICanvas").AddComponent<Platform::Canvas>();  // 1080 x 1920 reference
  struct Case {
    int width, height;
    float way;  // pixels at 45 degrees
    const char* expected;
  };
  // 30 canvas units are 15 pixels at 540 x 960 and 30 pixels at 1080 x 1920.
  for (const Case& c : {Case{540, 960, 20, "U"}, Case{1080, 1920, 20, ""}, Case{1080, 1920, 35, "U"}}) {
    SCOPED_TRACE(std::to_string(c.width) + " wide, " + std::to_string(c.way) + " pixels");
    runtime.SetScreenSize(c.width, c.height);
    fired.clear();
    const Vec2 centre{c.width / 2.0f, c.height / 2.0f};
    Put(centre);
    MoveBy({c.way / std::sqrt(2.0f) / 2, c.way / std::sqrt(2.0f) / 2}, 2);
    EXPECT_EQ(fired, c.expected);
    driver.TouchUp(kFinger);
    Rest();
  }
}

TEST_F(TouchFixture, SwipeBeginsWhereItFirstMovesOverTheObject) {
  Put({270, 250});     // below the board
  MoveBy({0, 20}, 2);  // 270 (outside), then 290 (inside): the swipe starts at (270, 290)
  EXPECT_TRUE(detector->swiping);
  EXPECT_EQ(detector->lastPosition, (Vec2{270, 290}));
  MoveBy({20, -5}, 1);  // 346 degrees from there (63 from where the finger came down)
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
  // Quick flicks: the finger moves in the frame it comes down and leaves without resting. Some
  // platforms give every finger a new id, others give the first finger on the screen always the same.
  long long id = 100;
  auto flick = [&](Vec2 from, Vec2 step, bool newId) {
    if (newId) ++id;
    driver.TouchDown(id, from);
    driver.TouchMove(id, from + step);
    driver.StepFrame();
    driver.TouchMove(id, from + step * 2);
    driver.StepFrame();
    driver.TouchUp(id);
    driver.StepFrame();
  };
  for (bool newId : {true, false}) {
    SCOPED_TRACE(newId ? "a new id for each finger" : "the same id for each finger");
    fired.clear();
    flick({270, 480}, {10, 10}, newId);
    flick({270, 480}, {-10, 5}, newId);
    flick({270, 480}, {-10, -5}, newId);
    EXPECT_EQ(fired, "ULD");
  }
}
