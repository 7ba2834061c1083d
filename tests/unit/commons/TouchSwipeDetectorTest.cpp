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
  void Rest() { driver.StepSeconds(0.3f); }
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

  Rest();               // the swipe is over once the finger goes on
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

// However long the frames, only the time between the finger's own reports tells a hesitation in
// one stroke (up to 150 ms: one move) from a rest before a second stroke (250 ms or more).
TEST_F(TouchFixture, OnlyTheTimeBetweenReportsTellsAHesitationFromARest) {
  struct Case {
    float frameMs;
    float stillMs;  // from the last report of the first stroke to the first of the second
    const char* expected;
  };
  const Case cases[] = {{16, 60, "U"},   {16, 150, "U"},  {16, 250, "UL"}, {50, 130, "U"},   {50, 150, "U"},
                        {50, 250, "UL"}, {100, 100, "U"}, {100, 150, "U"}, {100, 250, "UL"}, {100, 400, "UL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frameMs) + " ms frames, still for " + std::to_string(c.stillMs) + " ms");
    fired.clear();
    // Reports every 10 ms: up and right, then still, then up and left: a second move only if the
    // stillness was a rest.
    std::vector<Platform::TouchReport> reports{{0, {270, 480}}};
    Vec2 at{270, 480};
    double t = 0;
    for (int i = 0; i < 5; ++i) reports.push_back({t += 0.01, at = at + Vec2{5, 5}});
    t += c.stillMs / 1000 - 0.01;
    for (int i = 0; i < 5; ++i) reports.push_back({t += 0.01, at = at + Vec2{-10, 5}});
    const float frames[] = {c.frameMs / 1000};
    driver.TouchReports(reports, frames, kFinger);
    EXPECT_EQ(fired, c.expected);
    Rest();
  }
}

// A slow frame: the finger's whole flick and its lifting come before the next frame runs.
TEST_F(TouchFixture, AFlickLiftedBeforeTheNextFrameStillPlays) {
  Put({270, 480});
  for (int i = 1; i <= 4; ++i) driver.TouchMove(kFinger, {270.0f + 6 * i, 480.0f + 6 * i});
  driver.TouchUp(kFinger);
  driver.StepFrame();
  EXPECT_EQ(fired, "U");
}

// A frame that sees all of a stroke, a rest and the next stroke at once still sees the rest.
TEST_F(TouchFixture, ARestInsideOneLongFrameStillEndsTheSwipe) {
  const std::vector<Platform::TouchReport> reports{
      {0, {270, 480}}, {0.01, {285, 495}}, {0.02, {300, 510}}, {0.32, {280, 520}}, {0.33, {260, 530}}};
  const float frames[] = {0.5f};
  driver.TouchReports(reports, frames, kFinger);
  EXPECT_EQ(fired, "UL");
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
  EXPECT_EQ(detector->swipeStart, (Vec2{270, 290}));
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
