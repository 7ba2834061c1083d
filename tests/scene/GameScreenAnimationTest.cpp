// Sliding tiles, bonus labels, coins, wrong-move markers, the opening shade and the sounds of a
// turn, on the real "Game" scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "GameScreenFixture.h"
#include "commons/animations/BlinkAnimator.h"
#include "commons/animations/MoveInTimeThenDestroy.h"
#include "platform/core/Camera.h"
#include "platform/core/Image.h"
#include "platform/core/Outline.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/SoundSource.h"
#include "services/SoundAudio.h"
#include "support/Contrast.h"

using Platform::Key;
using Platform::SceneObject;
using Platform::Vec3;

namespace {

// Plays single turns on the real scene and checks what they set in motion. A test lays out a
// board, pushes a direction and steps frames, then finds the temporary objects and compares their
// place, look and lifetime with the cells they belong to. Slides and bonus labels start with the
// redraw, a frame after the push, so the frame steps between push and check matter. The sound
// tests build on the same fixture and count playing channels instead of objects.
class GameScreenAnimation : public ::testing::Test, public GameScreenFixture {
 protected:
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  Vec3 WorldOf(const std::string& cell) { return Find(cell).WorldPosition(); }
  // Bonus labels and coins are placed in screen pixels while cells lie in the world, so a cell's
  // position goes through the camera before the two are compared.
  Vec3 ScreenPointOf(const std::string& cell) {
    auto* camera = Find("Main Camera").GetComponent<Platform::Camera>();
    return camera->WorldToScreenPoint(WorldOf(cell), runtime.ScreenWidth(), runtime.ScreenHeight());
  }
  // Depth is left out: only the place on the plane counts.
  static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
  }
};

TEST_F(GameScreenAnimation, AMergeSlidesBothTilesOverTheMergedCellAndRaisesItsBonus) {
  Open();
  SetBoard({{{2, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  EXPECT_TRUE(SlidingTiles().empty()) << "the slides start with the redraw, one frame later";
  driver.StepFrame();

  ASSERT_EQ(Values()[0][0], 4);
  EXPECT_EQ(SpritePath("0x0"), "Levels/f40/0004");
  const auto slides = SlidingTiles();
  ASSERT_EQ(slides.size(), 2u);
  // The second tile already stands on the target cell, so its slide begins and ends at 0x0. It
  // still needs one, to cover the merged tile until the other arrives.
  const struct { const char* from; } expected[] = {{"0x3"}, {"0x0"}};  // the tile that came in, then the one it met
  for (std::size_t i = 0; i < slides.size(); ++i) {
    SCOPED_TRACE(i);
    auto& display = *slides[i]->GetComponent<Platform::SpriteDisplay>();
    ASSERT_TRUE(display.sprite);
    EXPECT_EQ(display.sprite->Path(), "Levels/f40/0002") << "the value before the merge";
    // The cell below already shows the 4, so the sliding 2s must be drawn above it.
    EXPECT_EQ(display.sortingOrder, 999);
    auto& mover = *slides[i]->GetComponent<Commons::Animations::MoveInTimeThenDestroy>();
    ExpectNear(mover.begin, WorldOf(expected[i].from));
    ExpectNear(mover.end, WorldOf("0x0"));
    EXPECT_FLOAT_EQ(mover.time_for_move, 0.1f);
  }
  const auto bonus = BonusLabels();
  ASSERT_EQ(bonus.size(), 1u);
  EXPECT_EQ(bonus[0]->GetComponent<Platform::TextLabel>()->Text(), "+4");
  const Vec3 start = ScreenPointOf("0x0");
  ExpectNear(bonus[0]->WorldPosition(), start);
  // Light digits in a closed dark rim: they read on the palest tile as on a deep one.
  const Platform::Color digits = bonus[0]->GetComponent<Platform::TextLabel>()->color;
  // Collects the directions in which the rim is drawn. An outline stands for four shifted copies,
  // one for each pair of signs: a distance of (2, 2) gives the four corners, (2, 0) gives left and
  // right, and (0, 2) gives up and down, which makes eight together.
  std::set<std::pair<int, int>> around;
  for (const auto* rim : bonus[0]->GetComponents<Platform::Outline>()) {
    EXPECT_GE(TestSupport::ContrastRatio(rim->effectColor, digits), 4.5);
    EXPECT_GE(rim->effectColor.a, 0.9f);
    const auto sign = [](float v) { return (v > 0) - (v < 0); };
    for (const int sx : {1, -1})
      for (const int sy : {1, -1}) around.emplace(sx * sign(rim->effectDistance.x), sy * sign(rim->effectDistance.y));
  }
  // An outline with no distance would add only the centre, which is no rim.
  around.erase({0, 0});
  EXPECT_EQ(around.size(), 8u) << "a rim on every side, not only at the corners";

  // Twice the slide time of 0.1 seconds, so the tiles are gone while the label is still rising.
  // The further 0.35 seconds, 0.55 in all, outlast the label too.
  driver.StepSeconds(0.2f);
  EXPECT_TRUE(SlidingTiles().empty());
  ASSERT_EQ(BonusLabels().size(), 1u);
  EXPECT_GT(BonusLabels()[0]->WorldPosition().y, start.y + 10);
  EXPECT_LT(BonusLabels()[0]->WorldPosition().y, start.y + 50);
  driver.StepSeconds(0.35f);
  EXPECT_TRUE(BonusLabels().empty());

  // The marks were consumed: drawing the same board again animates nothing.
  for (const auto& cell : Screen().Turn().Game().Board->Cells()) {
    EXPECT_FALSE(cell.Moved);
    EXPECT_FALSE(cell.Merged);
  }
  EXPECT_TRUE(Screen().Turn().Game().Board->At(0, 0).MovedOrigins.empty());
  // If the Moved and Merged marks were still set, this redraw would start the same slides and
  // bonus again.
  Screen().Redraw();
  driver.StepFrames(2);
  EXPECT_TRUE(SlidingTiles().empty());
  EXPECT_TRUE(BonusLabels().empty());
}

TEST_F(GameScreenAnimation, APlainSlideMovesTilesWithoutABonus) {
  Open();
  SetBoard({{{0, 0, 0, 2}, {0, 0, 4, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Key::Left);
  driver.StepFrame();
  // One slide for each moved tile, the 2 and the 4 in their own rows. Two slides alone therefore
  // do not mean a merge.
  EXPECT_EQ(SlidingTiles().size(), 2u);
  EXPECT_TRUE(BonusLabels().empty());
}

TEST_F(GameScreenAnimation, CoinsRiseAHundredPixelsOverOneAndAHalfSeconds) {
  Open(StoryChapter(102));
  prefs.SetInt("save.level_102", 4);
  SetBoard({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 4, 4}}});
  Push(Key::Right);
  ASSERT_EQ(Coins().size(), 1u);
  const Vec3 start = ScreenPointOf("3x3");
  ExpectNear(Coins()[0]->WorldPosition(), start);
  driver.StepSeconds(0.75f);
  ASSERT_EQ(Coins().size(), 1u);
  // Half of the one and a half seconds gives half of the hundred pixels. The tolerance of 5 allows
  // for whole frames.
  EXPECT_NEAR(Coins()[0]->WorldPosition().y, start.y + 50, 5);
  // 1.55 seconds in all, just past the end of the rise.
  driver.StepSeconds(0.8f);
  EXPECT_TRUE(Coins().empty());
}

TEST_F(GameScreenAnimation, PushingABlockedDirectionTwiceReplaysOneMarkerThatHidesWhenItHasFaded) {
  Open();
  // Right is blocked: the single tiles already touch the right edge, and the full last row has no
  // equal neighbours.
  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 4}, {0, 0, 0, 8}, {2, 4, 8, 16}}});
  SceneObject* marker = Screen().Objects().GameWrong.at(ProjectTesselle::Movement::Right).Get();
  Push(Key::Right);
  ASSERT_TRUE(marker->ActiveInHierarchy());
  driver.StepSeconds(0.25f);
  // Kept as a number, because the second push restarts the fade on this same marker.
  const float faded = marker->GetComponent<Platform::SpriteDisplay>()->color.a;
  Push(Key::Right);
  EXPECT_TRUE(marker->ActiveInHierarchy());
  EXPECT_LT(faded, 1.0f) << "the fade was under way";
  EXPECT_EQ(Copies(Find("Board"), "Wrong").size(), 1u) << "no second marker";
  // Counted from the second push, which has to start the fade afresh.
  driver.StepSeconds(0.6f);
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(GameScreenAnimation, TheShadeFadesAwayAndTheAvailableDirectionsBlink) {
  // The level is chosen before the scene is loaded, and only two frames are run, so the shade is
  // caught while it is still nearly opaque.
  Globals::LEVEL = StoryChapter(101);
  runtime.LoadScene("Game");
  driver.StepFrames(2);
  SceneObject& shade = Find("UICanvas/shade");
  const float first = shade.GetComponent<Platform::Image>()->color.a;
  EXPECT_GT(first, 0.8f);
  driver.StepSeconds(0.6f);
  EXPECT_FALSE(Shown("UICanvas/shade"));

  SetBoard({{{0, 0, 0, 2}, {0, 0, 0, 4}, {0, 0, 0, 8}, {2, 4, 8, 16}}});
  // Blocked directions carry the animator as well; what sets them apart is that their display is
  // disabled.
  for (const char* direction : {"Left", "Right", "Up", "Down"})
    EXPECT_NE(Find(std::string("Move ") + direction + "/True").GetComponent<Commons::Animations::BlinkAnimator>(),
              nullptr);
  auto& blocked = DisplayOf("Move Right/True");
  auto& open = DisplayOf("Move Left/True");
  bool changed = false;
  const float alpha = open.color.a;
  // Any change from the first alpha is remembered, since the blink may be back at its starting
  // value in the last frame. The blocked display is checked in every frame, so a short flash would
  // be noticed.
  for (int frame = 0; frame < 100; ++frame) {  // a blink and its pause
    driver.StepFrame();
    changed = changed || open.color.a != alpha;
    EXPECT_FALSE(blocked.enabled);
  }
  EXPECT_TRUE(changed);
}

// The clips really play, on the dummy audio driver. All but one clip are taken away, so a new
// channel on the screen's source is that clip.
class GameScreenSound : public GameScreenAnimation {
 protected:
  static bool DummyAudio() {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
  }
  // Members are built in the order they are declared, so this must stay above the audio device:
  // the driver has to be chosen before the device opens.
  bool dummy_ = DummyAudio();
  Platform::AudioDevice audio;
};

TEST_F(GameScreenSound, EachOutcomePlaysItsOwnClipAndAPlainSlideIsSilent) {
  ASSERT_TRUE(audio.IsOpen());
  using Clip = std::shared_ptr<Platform::SoundClip> SoundAudio::*;
  struct Case {
    const char* name;
    int chapter;
    Rows board;
    Key push;
    Clip kept;  // nullptr: keep them all
    int expectPlayed;
  };
  // In the win row 128 and 128 make 256. In the loss row the merge gives 4, 16, 32 and frees only
  // cell 0x3; once a new tile other than 32 or 128 fills it, no equal neighbours are left. The
  // plain slide keeps all its clips, so its count of 0 rules out each of them.
  const Case cases[] = {
      {"wrong",
       102,
       {{{0, 0, 0, 2}, {0, 0, 0, 4}, {0, 0, 0, 8}, {2, 4, 8, 16}}},
       Key::Right,
       &SoundAudio::WrongAudioClip,
       1},
      {"merge",
       102,
       {{{2, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
       Key::Left,
       &SoundAudio::MergeAudioClip,
       1},
      {"plain slide", 102, {{{0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}, Key::Left, nullptr, 0},
      {"win",
       102,
       {{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
       Key::Left,
       &SoundAudio::WinAudioClip,
       1},
      {"loss",
       102,
       {{{2, 2, 16, 32}, {16, 32, 64, 128}, {64, 128, 8, 2}, {8, 2, 4, 16}}},
       Key::Left,
       &SoundAudio::LossAudioClip,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening again for each case brings back the clips that the last case took away.
    Open(StoryChapter(c.chapter));
    SoundAudio& sound = *Screen().Sound();
    ASSERT_NE(sound.Source, nullptr);
    for (Clip clip : {&SoundAudio::IntroAudioClip, &SoundAudio::MergeAudioClip, &SoundAudio::WrongAudioClip,
                      &SoundAudio::WinAudioClip, &SoundAudio::LossAudioClip}) {
      ASSERT_NE(sound.*clip, nullptr) << "clips load when the screen opens";
      // With the other clips gone, a turn that asked for the wrong one would add no channel and
      // fail the count.
      if (c.kept && clip != c.kept) sound.*clip = nullptr;
    }
    SetBoard(c.board);
    // The mixer plays in real time, so the intro may still be playing: count the new channels.
    const int before = sound.Source->PlayingCount();
    Push(c.push);
    driver.StepFrame();  // the merge sounds with the redraw
    EXPECT_EQ(sound.Source->PlayingCount() - before, c.expectPlayed);
  }
}

}  // namespace
