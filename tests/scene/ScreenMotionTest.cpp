// How much the real screens move and what a phone feels: the pulses that rest once nobody touches
// the screen (and then nothing is drawn), the settings' reduced-motion switch that shortens the
// slides and stops the pulses, and the vibrations of a merge, a win and a wrong move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "HeadlessWindow.h"
#include "MenuScreenFixture.h"
#include "platform/core/Device.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Window.h"

using Platform::Haptic;
using Platform::Key;
using Platform::SceneObject;

namespace {

// Counts the frames the renderer really draws (a frame like the last one is not drawn).
class Drawn {
 public:
  explicit Drawn(Platform::HeadlessDriver& driver) : window_(HeadlessWindow()), renderer_(window_.Renderer()) {
    driver.SetAfterFrame([this](Platform::Runtime& r) {
      if (renderer_.Draw(r.ActiveScene())) ++count_;
    });
  }
  int Count() const { return count_; }

 private:
  Platform::Window window_;
  Platform::SceneRenderer renderer_;
  int count_ = 0;
};

class MapMotion : public ::testing::Test, public MenuScreenFixture {};
class GameMotion : public ::testing::Test, public GameScreenFixture {
 protected:
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }
  // The reduced-motion switch of the settings dialog, pressed as the player presses it.
  void SwitchMotion() {
    ClickIn(Find("GameScene"), "SettingsButton");
    ClickIn(Find("SettingsDialog"), "MotionButton");
    ClickIn(Find("SettingsDialog"), "CloseButton");
    driver.StepFrame();
  }
  std::vector<Haptic> FeltSince(std::size_t from) {
    const auto& all = runtime.GetDevice().Vibrations();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }
};

const GameScreenFixture::Rows kMerge = {{{2, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};

TEST_F(MapMotion, LeftAloneTheMapStopsDrawingUntilTheNextTouch) {
  runtime.SetScreenSize(540, 960);
  Drawn drawn(driver);
  Open();
  SceneObject& play = InPage(0, "StartButton");
  driver.StepSeconds(3);
  EXPECT_GT(drawn.Count(), 10) << "PLAY pulses";

  driver.StepSeconds(5);
  const int settled = drawn.Count();
  driver.StepSeconds(4);
  EXPECT_EQ(drawn.Count(), settled) << "nothing drawn once the pulse rests";
  EXPECT_EQ(play.LocalScale().x, 1.0f);

  // A finger on the wallpaper, away from every control: PLAY pulses again.
  driver.TapAt({270, 140});
  float largest = 0;
  for (int i = 0; i < 60; ++i, driver.StepFrame()) largest = std::max(largest, play.LocalScale().x);
  EXPECT_GT(largest, 1.0f);
  EXPECT_GT(drawn.Count(), settled);
}

TEST_F(MapMotion, UnderReducedMotionPlayNeverPulses) {
  struct Case {
    const char* stored;  // the player's switch, nullptr while never touched
    bool deviceReduced;
    bool pulses;
  };
  for (const Case& c : {Case{nullptr, true, false}, Case{"False", false, false}, Case{"True", true, true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "device");
    if (c.stored) prefs.SetString("app.settings_motion", c.stored);
    runtime.GetDevice().SetPrefersReducedMotion(c.deviceReduced);
    Open();
    SceneObject& play = InPage(0, "StartButton");
    float largest = 0;
    for (int i = 0; i < 60; ++i, driver.StepFrame()) largest = std::max(largest, play.LocalScale().x);
    EXPECT_EQ(largest > 1.0f, c.pulses) << "largest scale " << largest;
  }
}

TEST_F(GameMotion, LeftAloneTheGameScreenStopsDrawingAndAMoveWakesItsMarkers) {
  runtime.SetScreenSize(540, 960);
  Drawn drawn(driver);
  Open();
  SetBoard(kMerge);
  driver.StepSeconds(8);
  const int settled = drawn.Count();
  driver.StepSeconds(4);
  EXPECT_EQ(drawn.Count(), settled) << "markers at rest";

  Push(Key::Left);
  driver.StepSeconds(1);
  const int afterMove = drawn.Count();
  driver.StepSeconds(3);
  EXPECT_GT(drawn.Count(), afterMove) << "the markers pulse again after the move's own frames";
}

TEST_F(GameMotion, TheReducedMotionSwitchShortensTheSlidesAndStopsTheMarkers) {
  struct Case {
    bool reduced;
    bool labelAt02;  // the merge's bonus label still rising 0.2 s after the move
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.reduced ? "reduced" : "full");
    Open();
    if (c.reduced) SwitchMotion();
    EXPECT_EQ(prefs.GetString("app.settings_motion"), c.reduced ? "False" : "");
    SetBoard(kMerge);
    Push(Key::Left);
    driver.StepFrame();
    ASSERT_EQ(BonusLabels().size(), 1u);
    driver.StepSeconds(0.2f);
    EXPECT_EQ(BonusLabels().size() == 1, c.labelAt02);

    // A pulse under way when the switch is pressed ends first.
    driver.StepSeconds(3);
    const Platform::SpriteDisplay& marker = DisplayOf("Move Up/True");
    float lowest = 1, highest = 0;
    for (int i = 0; i < 90; ++i, driver.StepFrame()) {
      lowest = std::min(lowest, marker.color.a);
      highest = std::max(highest, marker.color.a);
    }
    EXPECT_EQ(highest > lowest, !c.reduced) << "alpha " << lowest << " to " << highest;
  }
}

TEST_F(GameMotion, APhoneFeelsAMergeAWinAndAWrongMoveUntilTheSwitchIsOff) {
  const GameScreenFixture::Rows packed = {{{0, 0, 0, 2}, {0, 0, 0, 4}, {0, 0, 0, 8}, {2, 4, 8, 16}}};
  const GameScreenFixture::Rows slide = {{{0, 0, 0, 2}, {0, 0, 4, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
  const GameScreenFixture::Rows win = {{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
  struct Case {
    const char* what;
    bool motor;
    const char* stored;  // "app.settings_haptics"
    GameScreenFixture::Rows rows;
    Key key;
    std::vector<Haptic> felt;
  };
  const Case cases[] = {
      {"a merge", true, nullptr, kMerge, Key::Left, {Haptic::Medium}},
      {"a plain slide", true, nullptr, slide, Key::Left, {}},
      {"a wrong move", true, nullptr, packed, Key::Right, {Haptic::Light}},
      {"a win, whose merge would cut it short", true, nullptr, win, Key::Left, {Haptic::Strong}},
      {"switched off", true, "False", kMerge, Key::Left, {}},
      {"switched on again", true, "True", packed, Key::Right, {Haptic::Light}},
      {"no motor", false, nullptr, kMerge, Key::Left, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runtime.GetDevice().SetCanVibrate(c.motor);
    if (c.stored) prefs.SetString("app.settings_haptics", c.stored);
    Open(StoryChapter(102));  // objective 256
    SetBoard(c.rows);
    const std::size_t before = runtime.GetDevice().Vibrations().size();
    Push(c.key);
    driver.StepFrames(2);
    EXPECT_EQ(FeltSince(before), c.felt);
  }
}

}  // namespace
