// The keyboard alone on the real screens: Tab and the arrows move a visible focus over the buttons
// a finger could press, Enter presses, and the arrows play moves whenever no control has focus.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "HeadlessWindow.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/LayoutRect.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"

using Platform::Key;
using Platform::SceneObject;

namespace {

class KeyboardFocusTest : public ::testing::Test, public GameScreenFixture {
 protected:
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  Platform::KeyboardFocus& Focus() { return driver.Focus(); }
  // The name of the focused control's object, or "" when none has focus.
  std::string Focused() {
    const Platform::Component* control = Focus().Focused();
    return control ? control->Object().Name() : "";
  }
  std::vector<std::string> ReachableNames() {
    std::vector<std::string> names;
    for (const Platform::Component* c : Platform::KeyboardFocus::Reachable(runtime.ActiveScene()))
      names.push_back(c->Object().Name());
    return names;
  }
  // Tabs until the control whose name begins with `prefix` has focus; fails after a full round.
  void TabTo(const std::string& prefix) {
    for (std::size_t i = 0; i <= ReachableNames().size() + 1; ++i) {
      if (Focused().starts_with(prefix)) return;
      Push(Key::Tab);
    }
    FAIL() << "Tab never reached " << prefix;
  }
};

const GameScreenFixture::Rows kEightInTheMiddle = {{{0, 0, 0, 0}, {0, 8, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};

TEST_F(KeyboardFocusTest, TabGoesThroughTheScreensButtonsInReadingOrderThenBackToTheBoard) {
  Open(StoryChapter(102));
  SetBoard(kEightInTheMiddle);
  const std::vector<std::string> order = ReachableNames();
  ASSERT_GE(order.size(), 4u);
  // Reading order: each control lies below the one before it, or beside it on the same row.
  const auto reachable = Platform::KeyboardFocus::Reachable(runtime.ActiveScene());
  for (std::size_t i = 1; i < reachable.size(); ++i) {
    const Platform::Rect a = reachable[i - 1]->Object().Rect()->ScreenRect();
    const Platform::Rect b = reachable[i]->Object().Rect()->ScreenRect();
    const bool below = b.y + b.height / 2 < a.y + a.height / 2 - a.height / 2;
    const bool right = std::abs((b.y + b.height / 2) - (a.y + a.height / 2)) < a.height / 2 && b.x > a.x;
    EXPECT_TRUE(below || right) << order[i - 1] << " then " << order[i];
  }
  EXPECT_EQ(Focused(), "");
  for (const std::string& name : order) {
    Push(Key::Tab);
    EXPECT_EQ(Focused(), name);
  }
  Push(Key::Tab);
  EXPECT_EQ(Focused(), "") << "past the last control the board has the keys again";
  Push(Key::Left);
  EXPECT_EQ(Values()[1][0], 8);

  Push(Key::BackTab);
  EXPECT_EQ(Focused(), order.back());
  const Rows before = Values();
  Push(Key::Left);  // moves the focus back, not the tiles
  EXPECT_EQ(Focused(), order[order.size() - 2]);
  Push(Key::Right);
  EXPECT_EQ(Focused(), order.back());
  EXPECT_EQ(Values(), before);
}

TEST_F(KeyboardFocusTest, EnterPressesAndADialogKeepsTheKeysAmongItsOwnButtonsUntilItCloses) {
  Open(StoryChapter(102));
  SetBoard(kEightInTheMiddle);
  TabTo("QuitButton");
  Push(Key::Enter);
  ASSERT_TRUE(Shown("QuitDialog"));
  driver.StepFrame();
  SceneObject& dialog = Find("QuitDialog");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    const Platform::Component* control = Focus().Focused();
    ASSERT_NE(control, nullptr);
    bool inside = false;
    for (const SceneObject* o = &control->Object(); o; o = o->Parent()) inside = inside || o == &dialog;
    EXPECT_TRUE(inside) << control->Object().Path() << " is outside the dialog";
    seen.push_back(Focused());
    Push(i % 2 == 0 ? Key::Tab : Key::Down);
  }
  EXPECT_EQ(Values(), kEightInTheMiddle) << "the arrows moved tiles under the dialog";
  EXPECT_NE(std::find(seen.begin(), seen.end(), seen.front()) + 1, seen.end()) << "the focus did not go round";

  TabTo("CancelButton");
  Push(Key::Enter);
  EXPECT_FALSE(Shown("QuitDialog"));
  driver.StepFrame();
  EXPECT_EQ(Focused(), "");
  Push(Key::Left);
  EXPECT_EQ(Values()[1][0], 8) << "with the dialog closed the arrows play again";
}

// The full-screen ad that an undo may bring: its close button is the one control Tab finds, and
// Enter closes it; the arrows meanwhile move no tile.
TEST_F(KeyboardFocusTest, TheAdAfterAnUndoClosesByTabAndEnter) {
  Open(StoryChapter(102));
  driver.StepSeconds(0.2f);  // the ad loads
  SetBoard(kEightInTheMiddle);
  Push(Key::Left);
  driver.StepFrame();
  TabTo("UndoButton");
  Push(Key::Enter);
  ASSERT_TRUE(Shown("AdInterstitial"));
  const Rows under = Values();
  EXPECT_EQ(ReachableNames(), std::vector<std::string>{"Close"});
  Push(Key::Right);
  EXPECT_EQ(Values(), under);
  Push(Key::Tab);
  EXPECT_EQ(Focused(), "Close");
  Push(Key::Enter);
  EXPECT_FALSE(Shown("AdInterstitial"));
}

TEST_F(KeyboardFocusTest, AChapterPlayedWithTheKeyboardAloneFromTheMapToTheNextChapter) {
  Globals::LEVEL = StoryChapter(0);  // the tutorial, objective 16
  runtime.LoadScene("Menu");
  driver.StepFrames(3);
  TabTo("StartButton");
  Push(Key::Enter);
  driver.StepFrames(3);
  ASSERT_EQ(runtime.ActiveScene().Name(), "Game");
  ASSERT_EQ(Globals::LEVEL->id, 0);
  const Key keys[] = {Key::Up, Key::Left, Key::Down, Key::Right};
  for (int i = 0; i < 600 && !Shown("WinDialog1"); ++i) {
    if (Shown("LooseDialog")) {
      Push(Key::Enter);  // its first control, the close button, takes the move back
      continue;
    }
    Push(keys[i % 4]);
    if (i % 4 == 3) driver.StepSeconds(0.1f);
  }
  driver.StepSeconds(2);
  ASSERT_TRUE(Shown("WinDialog1"));
  driver.StepFrame();
  ASSERT_NE(Focus().Focused(), nullptr);
  TabTo("ConfirmButton");
  Push(Key::Enter);
  driver.StepFrames(3);
  EXPECT_EQ(runtime.ActiveScene().Name(), "Game");
  EXPECT_NE(Globals::LEVEL->id, 0);
  EXPECT_GE(StoredBest(0), 16);
}

// The ring is drawn around the focused control, over everything; a tap hides it.
TEST_F(KeyboardFocusTest, TheRingShowsAroundTheFocusedButtonWhileTheKeyboardIsInUse) {
  Platform::Window window(HeadlessWindow());
  Platform::SceneRenderer renderer(window.Renderer());
  runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
  Open(StoryChapter(102));
  auto shot = [&] {
    driver.StepFrame();
    renderer.Invalidate();
    renderer.Draw(runtime.ActiveScene());
    return Platform::Screenshot::Capture(window.Renderer());
  };
  TabTo("QuitButton");
  const Platform::Rect box = Focus().Focused()->Object().Rect()->ScreenRect();
  // The middle of the blue band on each side, 4 pixels out at this screen's size, in rows from
  // the top of the screenshot.
  const float top = static_cast<float>(window.PixelHeight()) - (box.y + box.height);
  const float midX = box.x + box.width / 2, midY = top + box.height / 2;
  const std::pair<float, float> sides[] = {
      {box.x - 4, midY}, {box.x + box.width + 3, midY}, {midX, top - 4}, {midX, top + box.height + 3}};
  auto blueSides = [&](const Platform::Screenshot& s) {
    int blue = 0;
    for (const auto& [x, y] : sides) blue += s.PixelRGBA(static_cast<int>(x), static_cast<int>(y)) == 0x1A73FFFFu;
    return blue;
  };
  EXPECT_EQ(blueSides(shot()), 4);

  driver.PressPointer({5, 5});  // a tap far from any button
  driver.ReleasePointer({5, 5});
  EXPECT_EQ(blueSides(shot()), 0) << "the ring stayed after a tap";
  EXPECT_NE(Focus().Focused(), nullptr) << "the focus itself stays, for the next key";
}

}  // namespace
