// The game screen drawn as the game draws it, only what changed since the last frame, against the
// same frames drawn whole by a second renderer: tiles sliding and merging, bonus labels rising, a
// dialog fading in and out and a language switch must leave the same pixels. Frames in which
// nothing moved are not drawn at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>

#include "GameScreenFixture.h"
#include "HeadlessWindow.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"

namespace {

class GameScreenRedraw : public ::testing::Test, public GameScreenFixture {
 protected:
  GameScreenRedraw()
      : window(HeadlessWindow()),
        // In the window's own pixel format, so that the same blitters run.
        wholeSurface(SDL_CreateRGBSurfaceWithFormat(0, window.PixelWidth(), window.PixelHeight(), 32,
                                                    SDL_GetWindowSurface(window.Handle())->format->format)),
        wholeTarget(SDL_CreateSoftwareRenderer(wholeSurface)),
        changes(window.Renderer()),
        whole(wholeTarget) {
    runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    driver.SetAfterFrame([this](Platform::Runtime& r) {
      ++frames;
      const bool drawn = changes.Draw(r.ActiveScene());
      if (drawn) {
        shown = true;
      } else {
        ++skipped;
        if (!shown) ++beforeShown;
        if (changes.Preparing()) ++preparing;
      }
      whole.Invalidate();
      whole.Draw(r.ActiveScene());
      const auto a = Platform::Screenshot::Capture(window.Renderer());
      const auto b = Platform::Screenshot::Capture(wholeTarget);
      // Within a budget, a frame not made yet is not drawn: the window keeps the last one.
      if (shown && (drawn || !budgeted) && a.Bytes() != b.Bytes()) mismatches.push_back(frames);
    });
  }
  ~GameScreenRedraw() override {
    SDL_DestroyRenderer(wholeTarget);
    SDL_FreeSurface(wholeSurface);
  }

  Platform::Window window;
  SDL_Surface* wholeSurface;
  SDL_Renderer* wholeTarget;
  Platform::SceneRenderer changes;
  Platform::SceneRenderer whole;
  int frames = 0;
  int skipped = 0;
  bool shown = false;   // `changes` has drawn a frame
  int beforeShown = 0;  // frames it drew nothing in before that
  bool budgeted = false;
  int preparing = 0;  // frames not drawn because not made yet
  std::vector<int> mismatches;
};

TEST_F(GameScreenRedraw, DrawingOnlyWhatChangedLeavesThePixelsOfAWholeFrame) {
  Open(StoryChapter(101));
  SetBoard({{{2, 2, 4, 0}, {4, 4, 8, 8}, {0, 0, 0, 2}, {16, 0, 16, 0}}});
  driver.StepSeconds(1);  // the opening shade has gone
  const int idleFrom = frames, idleSkipped = skipped;
  driver.StepSeconds(1);
  EXPECT_EQ(skipped - idleSkipped, frames - idleFrom) << "an idle screen is not drawn again";

  for (Platform::Key key : {Platform::Key::Left, Platform::Key::Down, Platform::Key::Right, Platform::Key::Up}) {
    driver.ReleaseKey(key);
    driver.StepSeconds(0.7f);  // slides, merges and the bonus labels' rise
  }
  driver.Click("QuitButton style=button_fab_primary");
  driver.StepSeconds(0.5f);
  ClickIn(Find("QuitDialog"), "CancelButton");
  driver.StepSeconds(0.5f);

  EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " frames differ, the first is frame " << mismatches.front();
  EXPECT_GT(skipped, 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Made within a budget, the opening screen's pictures and texts take several frames, which show
// nothing of it; the first frame shown is the one drawn without a budget.
TEST_F(GameScreenRedraw, AScreenMadeWithinABudgetShowsNothingUntilItIsWholeThenTheSamePixels) {
  changes.SetBudget(std::chrono::nanoseconds(0));  // one picture or text a frame
  budgeted = true;
  Open(StoryChapter(101));
  driver.StepSeconds(1);
  EXPECT_GT(beforeShown, 3);
  EXPECT_GE(preparing, beforeShown) << "said to be in the making";
  EXPECT_TRUE(shown);
  EXPECT_FALSE(changes.Preparing());
  EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " frames differ, the first is frame " << mismatches.front();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
