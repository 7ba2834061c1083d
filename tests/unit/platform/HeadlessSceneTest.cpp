/*
 * Loads a scene called Demo and drives it frame by frame through a HeadlessDriver, with keys,
 * taps, swipes and clicks in between. Three small components are attached by the scene and act as
 * probes: one counts input, one toggles a child from a timed routine, one listens to a button.
 * They must be registered before the scene loads. The single test is one long run whose frame
 * numbers add up, so an added or removed step shifts the counts expected further down.
 */
#include "platform/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/Button.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Routine.h"
#include "platform/core/Settings.h"
#include "platform/core/SpriteDisplay.h"

using Platform::HeadlessDriver;
using Platform::Key;
using Platform::Runtime;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

// Counts arrow releases and pointer presses, as the direction detectors will.
class KeyCounter : public Platform::ComponentOf<KeyCounter> {
 public:
  static constexpr std::string_view kTypeName = "KeyCounter";
  int lefts = 0;
  std::vector<Vec2> presses;
  float swipeX = 0;
  void OnFrame() override {
    const auto& input = Runtime::Current().GetInput();
    if (input.KeyReleased(Key::Left)) ++lefts;
    if (input.PointerPressed()) presses.push_back(input.PointerPosition());
    // Adds up the movement of each frame, so the sum is the whole swipe however many frames it is
    // spread over.
    if (input.TouchCount() > 0) swipeX += input.TouchDelta().x;
  }
};

// Toggles its first child every `period` seconds from a frame routine.
class Blinker : public Platform::ComponentOf<Blinker> {
 public:
  static constexpr std::string_view kTypeName = "Blinker";
  float period = 1;
  int toggles = 0;
  void OnStart() override { StartRoutine(Blink(this)); }
  void ReadSettings(const nlohmann::json& settings) override {
    Platform::Settings(settings, kTypeName).Read("period", period);
  }

 private:
  static Platform::Routine Blink(Blinker* self) {
    while (true) {
      // The period is read anew for each wait, so a changed value counts from the next round on.
      co_await Platform::WaitSeconds(self->period);
      SceneObject& light = self->Object().Child(0);
      light.SetActive(!light.ActiveSelf());
      ++self->toggles;
    }
  }
};

// Binds its button when it first runs; the second click opens the dialog.
class TapCounter : public Platform::ComponentOf<TapCounter> {
 public:
  static constexpr std::string_view kTypeName = "TapCounter";
  int clicks = 0;
  void OnStart() override {
    Object().GetComponent<Platform::Button>()->AddListener([this] {
      // Only the click that makes the count exactly two opens the dialog, which is the second
      // child of UICanvas.
      if (++clicks == 2) Runtime::Current().ActiveScene().Find("UICanvas")->Child(1).SetActive(true);
    });
  }
};

class HeadlessSceneTest : public RuntimeFixture {
 protected:
  // The component types are registered first, because loading the scene creates them by name. The
  // screen size is also set before the layout is looked at.
  HeadlessSceneTest() {
    auto& registry = Platform::ComponentRegistry::Instance();
    registry.Register<KeyCounter>();
    registry.Register<Blinker>();
    registry.Register<TapCounter>();
    runtime->SetScreenSize(1080, 1920);
    runtime->LoadScene("Demo");
  }
  // With 30 frames to the second, the blinker's period of 0.5 s is 15 frames.
  HeadlessDriver driver{*runtime, 1.0f / 30};
};

TEST_F(HeadlessSceneTest, DrivesALoadedSceneThroughSecondsOfFramesWithInput) {
  int drawn = 0;
  driver.SetAfterFrame([&](Runtime&) { ++drawn; });
  auto& board = driver.Find("Board");
  auto* keys = board.GetComponent<KeyCounter>();
  auto* blinker = board.GetComponent<Blinker>();
  ASSERT_NE(keys, nullptr);
  ASSERT_NE(blinker, nullptr);
  EXPECT_EQ(blinker->period, 0.5f);

  // What the file set.
  SceneObject& light = driver.Find("Board/Light");
  const auto* display = light.GetComponent<Platform::SpriteDisplay>();
  ASSERT_NE(display->sprite, nullptr);
  EXPECT_EQ(display->sortingOrder, 3);
  EXPECT_EQ(display->color, (Platform::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(board.WorldPosition(), (Platform::Vec3{1, 2, 0}));
  EXPECT_EQ(light.WorldScale(), (Platform::Vec3{2, 2, 1}));
  EXPECT_EQ(driver.Find("Play").Rect()->ScreenRect(), (Platform::Rect{390, 700, 300, 120}));

  // The routine's first step ran in frame 1, so it wakes every 15 frames from there: 16, 31, ...
  driver.StepSeconds(1.0f);
  EXPECT_EQ(runtime->FrameCount(), 30);
  // Frame 16 lies within the first 30 frames, frame 31 does not. The single step below reaches it.
  EXPECT_EQ(blinker->toggles, 1);
  EXPECT_FALSE(light.ActiveSelf());
  driver.StepFrame();
  EXPECT_EQ(blinker->toggles, 2);
  EXPECT_TRUE(light.ActiveSelf());

  // A release is seen by the next frame only. The idle frame after it would raise lefts to 3 in
  // the end if the release lingered, and the right arrow is not counted at all.
  driver.ReleaseKey(Key::Left);
  driver.StepFrame();
  driver.StepFrame();
  driver.ReleaseKey(Key::Left);
  driver.ReleaseKey(Key::Right);
  driver.StepFrame();
  EXPECT_EQ(keys->lefts, 2);

  driver.Tap({540, 1500});  // beside the button
  EXPECT_EQ(keys->presses, (std::vector<Vec2>{{540, 1500}}));
  driver.Swipe({100, 500}, {400, 500}, 3);
  // The horizontal way is 400 - 100 = 300, whatever the number of steps.
  EXPECT_FLOAT_EQ(keys->swipeX, 300);

  // The dialog's button is reachable by path only once the dialog shows.
  EXPECT_THROW(driver.Find("Dialog/True"), Platform::NotFoundError);
  EXPECT_EQ(driver.Find("Play").GetComponent<TapCounter>()->clicks, 0);
  driver.Click("Play");
  // The short name and the full path lead to the same button, so this is its second click and the
  // dialog opens.
  driver.Click("UICanvas/Play");
  EXPECT_EQ(driver.Find("Play").GetComponent<TapCounter>()->clicks, 2);
  EXPECT_TRUE(driver.Find("Dialog/True").ActiveInHierarchy());
  EXPECT_THROW(driver.Click("Dialog/True"), Platform::ArgumentError);  // not interactable
  EXPECT_THROW(driver.Click("Board"), Platform::NotFoundError);        // no button

  driver.StepSeconds(2.0f);
  // In the order of the calls: 31 timed frames, 3 for the keys, 2 for the tap, 5 for the swipe, 2
  // for the two clicks that worked and 2.0 * 30 = 60 at the end, 103 together. The two clicks that
  // threw ran no frame.
  EXPECT_EQ(runtime->FrameCount(), 31 + 3 + 2 + 5 + 2 + 60);
  EXPECT_EQ(drawn, runtime->FrameCount());
  EXPECT_EQ(blinker->toggles, 6);  // frames 16, 31, 46, 61, 76 and 91 of 103
  EXPECT_TRUE(errors.empty());
}

}  // namespace
