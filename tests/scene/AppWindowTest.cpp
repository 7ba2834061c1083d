// The real run (App, headless, on the shipped resources) through what a phone's browser does to its
// window: the GPU taken away and given back, and the drawable folded to a few pixels and back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "HeadlessAppFixture.h"
#include "platform/core/Runtime.h"
#include "platform/media/App.h"
#include "platform/media/Window.h"

namespace {

// Each test runs a scene in App, disturbs its window or renderer between two frames and watches
// the runtime's clock. While there is nothing usable to draw on, Frame still returns true but the
// clock stands still; once the window is usable again, the clock moves on. A quit request has to
// get through even in the waiting state.
class AppWindow : public HeadlessAppFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  Platform::AppOptions Options() const { return HeadlessAppFixture::Options(GetParam()); }
};

TEST_P(AppWindow, ARendererLostAndMadeAgainDrawsTheScreenAsItWas) {
  Platform::App app(Options());
  for (int frame = 0; frame < 90; ++frame) ASSERT_TRUE(app.Frame(app.FixedStep()));
  const std::vector<std::uint8_t> before = Pixels(app);
  // Taken together with the pixels, since the restored picture can match just at this same game
  // time.
  const double time = app.GetRuntime().Time();

  app.DropRenderer();
  EXPECT_FALSE(app.GetWindow().IsOpen());
  EXPECT_TRUE(app.Frame(app.FixedStep())) << "a frame without a renderer waits";
  // Exact equality is meant: the skipped frame must not add even a part of the step it was given.
  EXPECT_EQ(app.GetRuntime().Time(), time) << "and the game does not move on meanwhile";

  app.RestoreRenderer();
  ASSERT_TRUE(app.GetWindow().IsOpen());
  // A step of zero draws without advancing animations; a normal step could change the picture and
  // spoil the comparison.
  ASSERT_TRUE(app.Frame(0));  // the same moment, drawn from nothing again
  EXPECT_EQ(Pixels(app), before);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(AppWindow, ADrawableFoldedToAFewPixelsWaitsForItsSizeToComeBack) {
  Platform::App app(Options());
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(app.Frame(app.FixedStep()));
  SDL_Window* window = app.GetWindow().Handle();
  for (const auto& [w, h] : {std::pair{540, 1}, std::pair{1, 1}, std::pair{5000, 1}, std::pair{1, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SDL_SetWindowSize(window, w, h);
    // Read anew for each size, after the resize, so that each folded frame is checked on its own.
    const double time = app.GetRuntime().Time();
    ASSERT_TRUE(app.Frame(app.FixedStep()));
    EXPECT_EQ(app.GetRuntime().Time(), time);
  }
  SDL_SetWindowSize(window, 540, 960);
  // Read before the first frame at full size, which must already move the clock rather than wait
  // once more.
  const double time = app.GetRuntime().Time();

  ASSERT_TRUE(app.Frame(app.FixedStep()));
  EXPECT_GT(app.GetRuntime().Time(), time);
  EXPECT_EQ(app.GetRuntime().ScreenWidth(), 540);
  EXPECT_EQ(app.GetRuntime().ScreenHeight(), 960);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(AppWindow, AFoldedWindowStillEndsTheRunWhenClosed) {
  Platform::App app(Options());
  SDL_SetWindowSize(app.GetWindow().Handle(), 540, 1);
  // This frame puts the run into its waiting state before the quit arrives.
  ASSERT_TRUE(app.Frame(app.FixedStep()));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL copies the event into its queue, and the next Frame finds it there although the window is
  // still one pixel high.
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app.Frame(app.FixedStep()));
}

INSTANTIATE_TEST_SUITE_P(Screens, AppWindow, ::testing::Values("Menu", "Game"));

}  // namespace
