#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "commons/animations/BlinkAnimator.h"
#include "commons/animations/FadeAway.h"
#include "commons/animations/Motion.h"
#include "commons/animations/TiltAnimator.h"
#include "commons/animations/TiltPlayerAnimator.h"
#include "commons/ui/FocusAnimator.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Image.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SpriteDisplay.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using namespace Commons::Animations;
using Platform::Color;

namespace {

// Frames of 10 ms. Samples are taken inside steps, away from their edges: RunTo lands on the first
// frame at or after the time asked.
class TimedFixture : public ::testing::Test {
 protected:
  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime, 0.01f};

  Platform::SceneObject& NewObject(const char* name) { return runtime.ActiveScene().AddRoot(name); }

  // Steps frames until the runtime's clock reaches `t` seconds.
  void RunTo(double t) {
    while (runtime.Time() < t - 1e-6) driver.StepFrame();
  }
};

void ExpectColor(Color actual, Color expected, const char* when) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5) << when;
  EXPECT_NEAR(actual.g, expected.g, 1e-5) << when;
  EXPECT_NEAR(actual.b, expected.b, 1e-5) << when;
  EXPECT_NEAR(actual.a, expected.a, 1e-5) << when;
}

float ScaleOf(const Platform::SceneObject& o) { return o.LocalScale().x; }

}  // namespace

TEST_F(TimedFixture, BlinkWalksTableForwardThenBackThenPausesWhite) {
  auto& marker = NewObject("Move Left/True");
  auto& display = marker.AddComponent<Platform::SpriteDisplay>();
  display.color = Color(1, 0, 0, 1);  // tinted red: the blink replaces it with white
  marker.AddComponent<BlinkAnimator>();

  // One 2.8 s cycle: 0.4 0.6 0.8 1 | 1 0.8 0.6 0.4 for 0.1 s each, then 0.4 held for 2 s.
  const std::vector<std::pair<double, float>> samples = {
      {0.05, 0.4f}, {0.15, 0.6f}, {0.25, 0.8f}, {0.35, 1.0f}, {0.45, 1.0f}, {0.55, 0.8f}, {0.65, 0.6f},
      {0.75, 0.4f}, {1.50, 0.4f}, {2.75, 0.4f}, {2.85, 0.4f}, {2.95, 0.6f}, {3.15, 1.0f}};
  for (const auto& [t, alpha] : samples) {
    RunTo(t);
    ExpectColor(display.color, Color(1, 1, 1, alpha), ("t=" + std::to_string(t)).c_str());
  }
}

TEST_F(TimedFixture, BlinkStepChangeWaitsForUpdateProps) {
  auto& marker = NewObject("marker");
  auto& display = marker.AddComponent<Platform::SpriteDisplay>();
  auto& blink = marker.AddComponent<BlinkAnimator>();
  blink.transStep2 = {0.5f, 0.1f};

  RunTo(0.15);
  EXPECT_NEAR(display.color.a, 0.6f, 1e-5);
  RunTo(0.65);
  EXPECT_NEAR(display.color.a, 0.6f, 1e-5);

  blink.UpdateProps();  // during the pause: the next pass reads the new table
  RunTo(2.95);
  EXPECT_NEAR(display.color.a, 0.5f, 1e-5);
}

TEST_F(TimedFixture, FadeStepsFromCapturedColourAndCallsBackAfterEachRun) {
  auto& marker = NewObject("Move Up/Wrong");
  auto& display = marker.AddComponent<Platform::SpriteDisplay>();
  display.color = Color(0.2f, 0.4f, 0.6f, 0.8f);
  auto& fade = marker.AddComponent<FadeAway>();
  int calls = 0;
  fade.callback = [&calls] { ++calls; };

  // Starts by itself: 1 for 0.2 s, 0.7 for 0.1 s, 0.4 and 0.2 for 0.05 s each, callback at 0.4 s.
  const std::vector<std::pair<double, float>> samples = {{0.1, 1.0f}, {0.25, 0.7f}, {0.325, 0.4f}, {0.375, 0.2f}};
  for (const auto& [t, factor] : samples) {
    RunTo(t);
    ExpectColor(display.color, Color(0.2f, 0.4f, 0.6f, 0.8f * factor), "first run");
  }
  EXPECT_EQ(calls, 0);
  RunTo(0.43);
  EXPECT_EQ(calls, 1);

  // The replay starts again from the colour before the first run, not from 0.2 of it.
  fade.StartFade();
  RunTo(0.48);
  ExpectColor(display.color, Color(0.2f, 0.4f, 0.6f, 0.8f), "replay");
  RunTo(0.9);
  EXPECT_EQ(calls, 2);
}

TEST_F(TimedFixture, OverlappingFadesEachCallBackUnlessDeactivated) {
  auto& marker = NewObject("marker");
  marker.AddComponent<Platform::SpriteDisplay>();
  auto& fade = marker.AddComponent<FadeAway>();
  std::vector<double> callTimes;
  fade.callback = [&] { callTimes.push_back(runtime.Time()); };

  RunTo(0.1);
  fade.StartFade();
  RunTo(0.6);
  ASSERT_EQ(callTimes.size(), 2u);
  EXPECT_NEAR(callTimes[0], 0.41, 0.015);
  EXPECT_NEAR(callTimes[1], 0.51, 0.015);

  fade.StartFade();
  RunTo(0.7);
  fade.StartFade();
  marker.SetActive(false);  // stops both runs for good
  marker.SetActive(true);
  RunTo(1.5);
  EXPECT_EQ(callTimes.size(), 2u);
}

TEST_F(TimedFixture, TiltPulsesToItsOwnScaleMaxFromAbsoluteScaleOne) {
  auto& big = NewObject("start");
  big.SetLocalScale({2, 2, 2});
  auto& bigTilt = big.AddComponent<TiltAnimator>();
  bigTilt.ScaleMax = 1.5f;
  auto& small = NewObject("confirm");
  small.AddComponent<TiltAnimator>();

  RunTo(0.01);
  ASSERT_EQ(bigTilt.transitionsFadeDelay.size(), 3u);
  EXPECT_NEAR(bigTilt.transitionsFadeDelay[1][0], 1.1666667f, 1e-6);
  EXPECT_NEAR(small.GetComponent<TiltAnimator>()->transitionsFadeDelay[1][0], 1.0166667f, 1e-6);

  // Steps begin at 0.01: 1 until 0.71, middle until 0.74, max until 0.94, middle until 0.97,
  // 1 until 1.67, then the next pulse.
  const std::vector<std::pair<double, float>> bigSamples = {{0.35, 1.0f},  {0.715, 1.1666667f}, {0.80, 1.5f},
                                                            {0.90, 1.5f},  {0.945, 1.1666667f}, {1.30, 1.0f},
                                                            {1.695, 1.0f}, {2.375, 1.1666667f}, {2.50, 1.5f}};
  for (const auto& [t, scale] : bigSamples) {
    RunTo(t);
    EXPECT_NEAR(ScaleOf(big), scale, 1e-5) << "t=" << t;
    EXPECT_NEAR(ScaleOf(small), scale == 1.0f ? 1.0f : (scale == 1.5f ? 1.05f : 1.0166667f), 1e-5) << "t=" << t;
  }
  EXPECT_EQ(big.LocalScale(), (Platform::Vec3{1.5f, 1.5f, 1.5f}));
}

TEST_F(TimedFixture, TiltPlayerPulsesOncePerRun) {
  auto& button = NewObject("button");
  auto& player = button.AddComponent<TiltPlayerAnimator>();
  RunTo(0.85);
  EXPECT_NEAR(ScaleOf(button), 1.05f, 1e-5);
  RunTo(2.6);  // the run is over after 1.66 s and does not repeat
  EXPECT_NEAR(ScaleOf(button), 1.0f, 1e-5);
  EXPECT_EQ(player.RunningRoutines(), 0);

  player.Play();
  RunTo(2.6 + 0.8);
  EXPECT_NEAR(ScaleOf(button), 1.05f, 1e-5);
  RunTo(5.0);
  EXPECT_NEAR(ScaleOf(button), 1.0f, 1e-5);
}

TEST_F(TimedFixture, FocusBrightensCapturedColourWithOpaqueAlpha) {
  auto& object = NewObject("focus");
  auto& image = object.AddComponent<Platform::Image>();
  image.color = Color(0.5f, 0.5f, 0.5f, 0.5f);
  object.AddComponent<Commons::UI::FocusAnimator>();

  // 1 until 1.51, then 1.05, 1.09 for 0.1 s each and the peak 1.2 for 0.2 s (1.71..1.91).
  const std::vector<std::pair<double, float>> samples = {{0.75, 1.0f},  {1.56, 1.05f}, {1.66, 1.09f}, {1.80, 1.2f},
                                                         {1.96, 1.09f}, {2.06, 1.05f}, {3.0, 1.0f}};
  for (const auto& [t, factor] : samples) {
    RunTo(t);
    ExpectColor(image.color, Color(0.5f * factor, 0.5f * factor, 0.5f * factor, 1), ("t=" + std::to_string(t)).c_str());
  }
}

TEST_F(TimedFixture, AnimatorsWithoutTheirTargetAnimateNothing) {
  auto& object = NewObject("bare");
  object.AddComponent<BlinkAnimator>();
  object.AddComponent<Commons::UI::FocusAnimator>();
  auto& fade = object.AddComponent<FadeAway>();
  int calls = 0;
  fade.callback = [&calls] { ++calls; };
  RunTo(3.0);
  // Nothing to write to, but the fade still ends its run.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(object.GetComponent<BlinkAnimator>()->RunningRoutines(), 0);
}

namespace {

// The three pulses that only draw the eye, each read as one number, with the value it rests at.
struct Ambient {
  const char* name;
  std::function<float()> value;
  float rest;
};

std::vector<Ambient> AddAmbientPulses(Platform::SceneObject& tilt, Platform::SceneObject& blink,
                                      Platform::SceneObject& focus) {
  tilt.AddComponent<TiltAnimator>();
  auto& display = blink.AddComponent<Platform::SpriteDisplay>();
  blink.AddComponent<BlinkAnimator>();
  auto& image = focus.AddComponent<Platform::Image>();
  image.color = Color(0.5f, 0.5f, 0.5f, 1);
  focus.AddComponent<Commons::UI::FocusAnimator>();
  return {{"tilt", [&tilt] { return ScaleOf(tilt); }, 1.0f},
          {"blink", [&display] { return display.color.a; }, 0.4f},
          {"focus", [&image] { return image.color.r; }, 0.5f}};
}

}  // namespace

// Left alone, a screen's pulses run a few seconds and then hold still, so that nothing needs
// drawing; the player's next key wakes them for as long again.
TEST_F(TimedFixture, AmbientPulsesRestSecondsAfterTheLastInputAndWakeOnTheNext) {
  const auto pulses = AddAmbientPulses(NewObject("start"), NewObject("Move Up/True"), NewObject("focus"));
  // Which of the pulses moved away from their rest in the frames from `from` to `to`.
  auto movedIn = [&](double from, double to) {
    std::vector<bool> moved(pulses.size(), false);
    for (RunTo(from); runtime.Time() < to; driver.StepFrame())
      for (std::size_t i = 0; i < pulses.size(); ++i) moved[i] = moved[i] || pulses[i].value() != pulses[i].rest;
    return moved;
  };
  const std::vector<bool> all(pulses.size(), true), none(pulses.size(), false);
  EXPECT_EQ(movedIn(0, 4), all);
  // The last pulses started before 6 s have ended by 7.3 s.
  EXPECT_EQ(movedIn(7.3, 7.3 + 3), none) << "at rest";

  driver.ReleaseKey(Platform::Key::Left);
  const double woken = runtime.Time();
  EXPECT_EQ(movedIn(woken, woken + 3), all) << "woken";
  EXPECT_EQ(movedIn(woken + Motion::AMBIENT_SECONDS + 1.5, woken + Motion::AMBIENT_SECONDS + 4), none)
      << "at rest again";
}

TEST_F(TimedFixture, UnderReducedMotionNothingPulsesAndAFadeTakesAQuarter) {
  runtime.GetDevice().SetPrefersReducedMotion(true);  // no preference store: the device decides
  const auto pulses = AddAmbientPulses(NewObject("start"), NewObject("Move Up/True"), NewObject("focus"));
  auto& once = NewObject("confirm");
  once.AddComponent<TiltPlayerAnimator>();
  auto& marker = NewObject("Move Up/Wrong");
  marker.AddComponent<Platform::SpriteDisplay>();
  int calls = 0;
  marker.AddComponent<FadeAway>().callback = [&calls] { ++calls; };

  for (driver.StepFrame(); runtime.Time() < 3; driver.StepFrame()) {
    for (const Ambient& pulse : pulses) ASSERT_EQ(pulse.value(), pulse.rest) << pulse.name << " t=" << runtime.Time();
    ASSERT_EQ(ScaleOf(once), 1.0f) << "t=" << runtime.Time();
  }
  EXPECT_EQ(calls, 1) << "the 0.4 s fade ended after 0.1 s";
}

// The player's switch, once touched, holds over the device's setting; until then the device's does.
TEST(Motion, ThePlayersSwitchHoldsOverTheDevicesSetting) {
  TestSupport::TempFolder folder;
  Platform::PreferenceStore prefs(folder.Path());
  TestSupport::ScopedGlobals globals;
  globals.Set(&Platform::PreferenceStore::SetCurrent, &prefs);
  Platform::Runtime runtime;
  struct Case {
    const char* stored;  // nullptr: never chosen
    bool deviceReduced;
    bool reduced;
  };
  for (const Case& c : {Case{nullptr, false, false}, Case{nullptr, true, true}, Case{"True", true, false},
                        Case{"False", false, true}, Case{"false", false, true}, Case{"garbage", true, true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored) prefs.SetString(Motion::PREFERENCE, c.stored);
    runtime.GetDevice().SetPrefersReducedMotion(c.deviceReduced);
    EXPECT_EQ(Motion::Reduced(), c.reduced);
    EXPECT_FLOAT_EQ(Motion::Duration(0.4f), c.reduced ? 0.1f : 0.4f);
  }
  Motion::SetFull(false);
  EXPECT_EQ(prefs.GetString(Motion::PREFERENCE), "False");
}
