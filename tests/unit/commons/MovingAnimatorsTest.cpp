/*
 * Runs the animation components frame by frame on a headless driver and compares positions,
 * colours and child counts with values worked out from the frame length. Components are configured
 * after being added and before the first step, since several of them read their start state in
 * that first frame. Removal is seen through the child count of a common parent, because a
 * reference to a removed object must not be used. The last tests need no frames: they load
 * settings from JSON and create components by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commons/RegisterCommonsComponents.h"
#include "commons/animations/BlinkAnimator.h"
#include "commons/animations/MoveInTime.h"
#include "commons/animations/MoveInTimeDirection.h"
#include "commons/animations/MoveInTimeDirectionThenDestroy.h"
#include "commons/animations/MoveInTimeThenDestroy.h"
#include "commons/animations/ScreenOpenAnimator.h"
#include "commons/animations/ScreenTransitionAnimator.h"
#include "commons/animations/TiltAnimator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Errors.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

using namespace Commons::Animations;
using Platform::Vec3;

namespace {

// 30 frames per second, objects under one parent so that removals can be counted.
class MovingFixture : public ::testing::Test {
 protected:
  // Declaration order matters: the driver is built from the runtime and the parent lives in its
  // active scene, so the runtime must be constructed first and destroyed last.
  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime};
  Platform::SceneObject& parent = runtime.ActiveScene().AddRoot("UIBoard");
};

}  // namespace

TEST_F(MovingFixture, SlideOfATenthSecondDrawsThirdsThenRemovesItself) {
  auto& tile = parent.AddChild("tile");
  auto& move = tile.AddComponent<MoveInTimeThenDestroy>();
  // At 30 frames per second 0.1 s is three frames, so each frame covers a third of the way: x goes
  // 1, 2, 3 and y goes 2, 4, 6.
  move.time_for_move = 0.1f;
  move.begin = {0, 0, 0};
  move.end = {3, 6, 0};

  driver.StepFrame();
  EXPECT_NEAR(tile.WorldPosition().x, 1, 1e-4);
  EXPECT_NEAR(tile.WorldPosition().y, 2, 1e-4);
  driver.StepFrame();
  EXPECT_NEAR(tile.WorldPosition().x, 2, 1e-4);
  // The third frame ends the time, give or take rounding; it is gone a frame or two later and never
  // drawn past the end.
  driver.StepFrame();
  // The tile may already be gone here, so its position is read only while the parent still has a
  // child.
  if (parent.ChildCount() == 1) {
    EXPECT_LE(tile.WorldPosition().x, 3.0f + 1e-4f);
  }
  driver.StepFrames(2);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(MovingFixture, FrameLongerThanTheMoveLeavesObjectAtBegin) {
  // One step now lasts a full second, so the time is used up before a position between begin and
  // end is ever drawn.
  driver.Clock().SetStep(1.0f);
  auto& plain = parent.AddChild("plain");
  auto& move = plain.AddComponent<MoveInTime>();
  move.begin = {5, 5, 0};
  move.end = {9, 9, 0};
  auto& doomed = parent.AddChild("doomed");
  auto& moveThenDestroy = doomed.AddComponent<MoveInTimeThenDestroy>();
  moveThenDestroy.begin = {5, 5, 0};
  // Its begin is left unset, so the expected position is the origin.
  auto& instant = parent.AddChild("instant");
  instant.AddComponent<MoveInTime>().time_for_move = 0;  // no division by zero either

  driver.StepFrame();
  ASSERT_EQ(parent.ChildCount(), 2u) << "the destroying variant goes in that frame";
  EXPECT_EQ(plain.WorldPosition(), (Vec3{5, 5, 0}));
  EXPECT_EQ(instant.WorldPosition(), (Vec3{0, 0, 0}));
  driver.StepFrames(3);
  EXPECT_EQ(plain.WorldPosition(), (Vec3{5, 5, 0})) << "stays idle once the time is up";
}

TEST_F(MovingFixture, DirectionRisesFromWhereItWasPlaced) {
  auto& label = parent.AddChild("bonus");
  // The position has to be set before the first step, because that frame captures it as begin and
  // adds the move to get end: 20 + 50 = 70.
  label.SetWorldPosition({10, 20, 0});
  auto& rise = label.AddComponent<MoveInTimeDirectionThenDestroy>();
  rise.move = {0, 50, 0};
  rise.time_for_move = 0.5f;

  driver.StepFrame();
  EXPECT_EQ(rise.begin, (Vec3{10, 20, 0}));
  EXPECT_EQ(rise.end, (Vec3{10, 70, 0}));
  driver.StepFrames(7);  // 8 of 15 frames
  // Half a second is 15 frames. After 8 of them the label has risen 50 * 8 / 15, about 26.67, and
  // stands near 46.67.
  EXPECT_NEAR(label.WorldPosition().y, 20 + 50 * 8.0f / 15, 1e-3);
  EXPECT_NEAR(label.WorldPosition().x, 10, 1e-5);
  // This makes 17 frames, two more than the move lasts, which leaves room for rounding and for the
  // removal itself.
  driver.StepFrames(9);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(MovingFixture, DirectionKeepsBeginCapturedAtItsStart) {
  auto& object = parent.AddChild("mover");
  object.SetWorldPosition({1, 1, 0});
  auto& move = object.AddComponent<MoveInTimeDirection>();
  move.time_for_move = 1.0f;
  move.move = {30, 0, 0};
  driver.StepFrame();
  // The next frame computes the position from the captured begin, not from the current one, so
  // this change is overwritten: x becomes 1 + 30 * 2 / 30 = 3 and y returns to 1.
  object.SetWorldPosition({100, 100, 0});  // someone else moves it
  driver.StepFrame();
  EXPECT_NEAR(object.WorldPosition().x, 1 + 30 * 2.0f / 30, 1e-3);
  EXPECT_NEAR(object.WorldPosition().y, 1, 1e-5);
  driver.StepSeconds(2);
  EXPECT_EQ(parent.ChildCount(), 1u) << "the plain variant stays";
}

TEST_F(MovingFixture, ShadeIsAGreyCoverThatFadesOutAndGoes) {
  // InitShade prepares the object it is given and returns a reference to it. The shade starts
  // fully transparent and becomes visible only once an animator sets its alpha.
  auto& shade = ScreenTransitionAnimator::InitShade(parent.AddChild("shade"));
  auto* image = shade.GetComponent<Platform::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(image->color, (Platform::Color{0.5f, 0.5f, 0.5f, 0}));
  EXPECT_EQ(shade.Rect()->Size(), (Platform::Vec2{9999, 9999}));

  shade.AddComponent<ScreenOpenAnimator>();
  driver.StepFrame();
  // Alpha follows the remaining time rather than the alpha the image had: it was 0 and is 14/15
  // after one frame, then drops by 1/15 a frame. The grey itself stays as it was.
  EXPECT_NEAR(image->color.a, 14.0f / 15, 1e-4);
  EXPECT_EQ(image->color.r, 0.5f);
  driver.StepFrame();
  EXPECT_NEAR(image->color.a, 13.0f / 15, 1e-4);
  // Fourteen frames have now run, which leaves 1/15; the two that follow end the fade and remove
  // the object.
  driver.StepFrames(12);
  ASSERT_EQ(parent.ChildCount(), 1u);
  EXPECT_NEAR(image->color.a, 1.0f / 15, 1e-4);
  driver.StepFrames(2);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(MovingFixture, ScreenOpenWithoutTimeOrImageJustRemovesTheObject) {
  // With zero time the object goes in the first frame. The other one has no image to fade but
  // still counts down its three frames, so one child remains after the first step.
  parent.AddChild("zero").AddComponent<ScreenOpenAnimator>().time = 0;
  parent.AddChild("bare").AddComponent<ScreenOpenAnimator>().time = 0.1f;
  driver.StepFrame();
  EXPECT_EQ(parent.ChildCount(), 1u);
  driver.StepFrames(4);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(MovingFixture, CopiesOfAnInactiveTemplateCarryItsSettings) {
  auto& templ = parent.AddChild("BonusTemplate");
  // Deactivated before the animators are added, so they do not start on the template.
  templ.SetActive(false);
  auto& rise = templ.AddComponent<MoveInTimeDirectionThenDestroy>();
  rise.move = {0, 50, 0};
  rise.time_for_move = 0.2f;
  auto& tilt = templ.AddComponent<TiltAnimator>();
  tilt.ScaleMax = 1.3f;
  // An active template would have begun to move in this frame; the inactive one stays unstarted
  // and can be copied.
  driver.StepFrame();

  auto& copy = Platform::SceneObject::Instantiate(templ, parent);
  // The copy takes over the inactive state, so its settings can be checked at rest and it runs
  // only after SetActive(true).
  EXPECT_FALSE(copy.ActiveSelf());
  auto* copiedRise = copy.GetComponent<MoveInTimeDirectionThenDestroy>();
  ASSERT_NE(copiedRise, nullptr);
  EXPECT_EQ(copiedRise->move, (Vec3{0, 50, 0}));
  EXPECT_EQ(copiedRise->time_for_move, 0.2f);
  EXPECT_EQ(copy.GetComponent<TiltAnimator>()->ScaleMax, 1.3f);

  copy.SetActive(true);
  // 0.2 s is six frames; the two extra ones cover rounding and removal.
  driver.StepFrames(8);
  EXPECT_EQ(parent.ChildCount(), 1u) << "the copy ran and removed itself; the template stays";
}

TEST(AnimatorSettings, FileMembersBecomeFieldsAndWrongKindsAreRefused) {
  BlinkAnimator blink;
  blink.ReadSettings(nlohmann::json::parse(R"({"interval": 1.5, "transStep2": [0.5, 0.2]})"));
  EXPECT_EQ(blink.interval, 1.5f);
  ASSERT_EQ(blink.transitions.size(), 4u);
  // The member transStep2 fills index 1, the second step. The list keeps its four entries, and
  // steps that the JSON does not name keep their defaults.
  EXPECT_EQ(blink.transitions[1], (Step{0.5f, 0.2f}));
  EXPECT_EQ(blink.transitions[0], (Step{0.4f, 0.1f}));

  MoveInTimeDirection move;
  move.ReadSettings(nlohmann::json::parse(R"({"move": [0, 50], "time_for_move": 0.1, "begin": [1, 2, 3]})"));
  // Two numbers are enough for a vector; the absent z is 0.
  EXPECT_EQ(move.move, (Vec3{0, 50, 0}));
  EXPECT_EQ(move.time_for_move, 0.1f);
  EXPECT_EQ(move.begin, (Vec3{1, 2, 3}));

  // A step needs both of its numbers, and a number field refuses text. Both errors surface as the
  // same resource error.
  EXPECT_THROW(blink.ReadSettings(nlohmann::json::parse(R"({"transStep1": [1]})")), Platform::ResourceError);
  EXPECT_THROW(move.ReadSettings(nlohmann::json::parse(R"({"time_for_move": "fast"})")), Platform::ResourceError);
}

TEST(AnimatorSettings, SceneFilesCanNameEveryDetectorAndAnimator) {
  Commons::RegisterCommonsComponents();
  Commons::RegisterCommonsComponents();  // a second call changes nothing
  auto& registry = Platform::ComponentRegistry::Instance();
  for (const char* name :
       {"KeysArrowDetector", "MouseSwipeDetector", "MouseSwipeDetectorDiagonal", "TouchSwipeDetector", "BlinkAnimator",
        "FadeAway", "TiltAnimator", "TiltPlayerAnimator", "FocusAnimator", "MoveInTime", "MoveInTimeThenDestroy",
        "MoveInTimeDirection", "MoveInTimeDirectionThenDestroy", "ScreenOpenAnimator", "ScreenTransitionAnimator"}) {
    ASSERT_TRUE(registry.Has(name)) << name;
    // The registered name and the component's own type name must agree.
    EXPECT_EQ(registry.Create(name)->TypeName(), name);
  }
  auto tilt = registry.Create("TiltAnimator");
  tilt->ReadSettings(nlohmann::json::parse(R"({"ScaleMax": 1.5})"));
  // Settings were read through the base type. The cast to a reference throws if the registry
  // created some other class, so the test cannot read a wrong object.
  EXPECT_EQ(dynamic_cast<TiltAnimator&>(*tilt).ScaleMax, 1.5f);
}
