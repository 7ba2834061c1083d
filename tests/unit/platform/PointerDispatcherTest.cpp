/*
 * Feeds presses, moves, releases and touches into a headless driver and checks which control
 * reacts. The fixtures build a small UI tree on one canvas, with click counters that the buttons'
 * listeners raise. Input takes effect when a frame is stepped, so a check follows a StepFrame or a
 * driver call, such as Tap, that runs its own frames. The second fixture adds a scroll view tied
 * to a scrollbar, where the same press can end as a click or as a drag.
 */
#include "platform/core/PointerDispatcher.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "UiTree.h"
#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/ScrollView.h"
#include "platform/core/Scrollbar.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"

using Platform::Button;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

// The base fixture is constructed first, so its runtime exists when the driver is built from it
// and when the canvas is added to the scene.
class PointerDispatcherTest : public RuntimeFixture {
 protected:
  // The driver feeds its own dispatcher.
  PointerDispatcherTest() : driver(*runtime) { canvas = &UiTree::AddCanvas(Scene(), "UICanvas"); }
  // Adds a box of 100 x 50 with a click counter. The listener holds a reference to clicks, so the
  // counter must outlive every frame that can still deliver a click.
  Button& AddButton(SceneObject& parent, const std::string& name, float x, float y, int& clicks) {
    SceneObject& o = UiTree::AddBox(parent, name, x, y, 100, 50);
    Button& b = o.AddComponent<Button>();
    b.AddListener([&clicks] { ++clicks; });
    return b;
  }
  // Runs one frame per event, so the caller can check the state between press, move and release.
  void Press(Vec2 p) {
    driver.PressPointer(p);
    driver.StepFrame();
  }
  void MoveTo(Vec2 p) {
    driver.MovePointer(p);
    driver.StepFrame();
  }
  void Release(Vec2 p) {
    driver.ReleasePointer(p);
    driver.StepFrame();
  }

  // Declared in the derived fixture, so it is destroyed before the runtime it refers to.
  Platform::HeadlessDriver driver;
  SceneObject* canvas = nullptr;
};

TEST_F(PointerDispatcherTest, PressAndReleaseInsideClickOnce) {
  int clicks = 0;
  Button& button = AddButton(*canvas, "Button", 10, 10, clicks);
  Press({20, 20});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(clicks, 0);
  Release({30, 30});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicks, 1);

  // Pressed inside, released outside; pressed outside, released inside.
  Press({20, 20});
  // The button covers x 10 to 110 and y 10 to 60, so (300, 300) is well outside. The press itself
  // is not given up: coming back to (25, 25) shows it again.
  MoveTo({300, 300});
  EXPECT_FALSE(button.IsPressed()) << "the pressed look leaves with the pointer";
  MoveTo({25, 25});
  EXPECT_TRUE(button.IsPressed());
  // Where the pointer is at the release decides. Having come back inside earlier does not count.
  Release({300, 300});
  Press({300, 300});
  Release({20, 20});
  EXPECT_EQ(clicks, 1);

  // A press and a release fed in the same frame are a click too.
  driver.PressPointer({20, 20});
  driver.ReleasePointer({20, 20});
  driver.StepFrame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerDispatcherTest, TheTopmostTargetTakesThePress) {
  int below = 0, above = 0, onTop = 0;
  AddButton(*canvas, "Below", 0, 0, below);
  AddButton(*canvas, "Above", 50, 0, above);  // later sibling: drawn over the first
  // x = 60 lies in both buttons: Below spans 0 to 100 and Above 50 to 150.
  driver.Tap({60, 10});
  EXPECT_EQ(below, 0);
  EXPECT_EQ(above, 1);

  // A canvas with a higher sorting order is over this one, even though it comes first in the tree.
  SceneObject& overlay = UiTree::AddCanvas(Scene(), "Overlay", 5);
  AddButton(overlay, "OnTop", 40, 0, onTop);
  driver.Tap({60, 10});
  // OnTop spans x 40 to 140, so all three buttons lie under the tap and exactly one may count it.
  EXPECT_EQ(onTop, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(PointerDispatcherTest, TheDriversClickTapsTheMiddleAndRefusesACoveredButton) {
  int below = 0, cover = 0;
  AddButton(*canvas, "Below", 0, 0, below);
  driver.Click("UICanvas/Below");
  EXPECT_EQ(below, 1);
  EXPECT_EQ(runtime->FrameCount(), 1) << "one frame per click";

  // A later sibling over its middle (50, 25) takes the tap; Click names it instead of clicking.
  AddButton(*canvas, "Cover", 40, 20, cover);
  // Cover spans x 40 to 140 and y 20 to 70, which includes the middle of Below.
  try {
    driver.Click("UICanvas/Below");
    ADD_FAILURE() << "a covered button was clicked";
  } catch (const Platform::ArgumentError& e) {
    EXPECT_NE(std::string(e.what()).find("UICanvas/Cover"), std::string::npos) << e.what();
  }
  // TapAt takes a bare point and does not care who is hit. That cover ends at 1 also shows that
  // the refused Click tapped nothing.
  driver.TapAt({50, 25});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(cover, 1);
}

// Four later siblings lie over the button at (10, 10), each passing the press on for its own
// reason: an image and a label with raycastTarget off, an inactive object, and a Button with no
// graphic to hit.
TEST_F(PointerDispatcherTest, WhatDoesNotTakeHitsLetsThePressThrough) {
  int clicks = 0, blocked = 0;
  AddButton(*canvas, "Button", 0, 0, clicks);
  SceneObject& glass = UiTree::AddBox(*canvas, "Glass", 0, 0, 200, 200);
  glass.GetComponent<Platform::Image>()->raycastTarget = false;
  SceneObject& caption = UiTree::AddBox(*canvas, "Caption", 0, 0, 200, 200, false);
  auto& text = caption.AddComponent<Platform::TextLabel>();
  text.SetText("+8");
  text.raycastTarget = false;
  SceneObject& hidden = UiTree::AddBox(*canvas, "Hidden", 0, 0, 200, 200);
  hidden.SetActive(false);
  SceneObject& bare = UiTree::AddBox(*canvas, "NoGraphic", 0, 0, 200, 200, false);
  bare.AddComponent<Button>().AddListener([&blocked] { ++blocked; });
  driver.Tap({10, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(blocked, 0);
}

TEST_F(PointerDispatcherTest, ALabelInsideAButtonClicksItAndADisabledButtonBlocks) {
  int clicks = 0, under = 0;
  Button& button = AddButton(*canvas, "Button", 0, 0, clicks);
  // The label fills the whole button, so the tap falls on the child, yet the parent's listener
  // must hear it.
  SceneObject& text = UiTree::AddBox(button.Object(), "Label", 0, 0, 100, 50, false);
  text.AddComponent<Platform::TextLabel>().SetText("Play");
  driver.Tap({50, 25});
  EXPECT_EQ(clicks, 1);

  AddButton(*canvas, "Under", 200, 0, under);
  int disabledClicks = 0;
  // Same rectangle as Under but a later sibling, so it is hit first. It swallows the tap instead
  // of handing it down.
  Button& disabled = AddButton(*canvas, "Disabled", 200, 0, disabledClicks);
  disabled.interactable = false;
  driver.Tap({250, 25});
  EXPECT_FALSE(disabled.IsPressed());
  EXPECT_EQ(disabledClicks, 0);
  EXPECT_EQ(under, 0);
}

TEST_F(PointerDispatcherTest, ATouchClicksAndTogglesLikeTheMouse) {
  int clicks = 0;
  AddButton(*canvas, "Button", 0, 0, clicks);
  SceneObject& toggleObject = UiTree::AddBox(*canvas, "Toggle", 200, 0, 100, 50);
  auto& toggle = toggleObject.AddComponent<Platform::Toggle>();
  driver.TouchDown(1, {10, 10});
  driver.StepFrame();
  driver.TouchUp(1);
  driver.StepFrame();
  EXPECT_EQ(clicks, 1);
  driver.Tap({210, 10});
  EXPECT_TRUE(toggle.IsOn());
  // Moves about 10 units and ends inside the toggle. Nothing here scrolls, so the movement does
  // not cost the click and the toggle flips back.
  driver.Swipe({210, 10}, {220, 12}, 2);
  EXPECT_FALSE(toggle.IsOn());
}

// Unlike a mouse press and release fed together, which click within one frame, a touch this short
// needs two.
TEST_F(PointerDispatcherTest, ATapShorterThanAFrameStillClicks) {
  // The finger comes down and goes up between two frames: the frame must still see it down once.
  int clicks = 0;
  AddButton(*canvas, "Button", 0, 0, clicks);
  driver.TouchDown(1, {10, 10});
  driver.TouchUp(1);
  driver.StepFrame();  // the frame sees the finger down...
  EXPECT_EQ(clicks, 0);
  driver.StepFrame();  // ...and the next one sees it gone
  EXPECT_EQ(clicks, 1);
  driver.StepFrame();
  EXPECT_EQ(clicks, 1) << "one tap, one click";
}

class ScrollDispatchTest : public PointerDispatcherTest {
 protected:
  // The content is 600 wide in a viewport of 200, which leaves 400 to scroll. Near and Far are
  // placed inside the content and move with it. The closing frame lets view and bar settle before
  // a test reads them.
  ScrollDispatchTest() {
    SceneObject& viewObject = UiTree::AddBox(*canvas, "View", 0, 100, 200, 100);
    view = &viewObject.AddComponent<Platform::ScrollView>();
    view->content = &UiTree::AddBox(viewObject, "Content", 0, 0, 600, 100, false);
    AddButton(*view->content, "Near", 0, 0, nearClicks);
    AddButton(*view->content, "Far", 300, 0, farClicks);
    SceneObject& barObject = UiTree::AddBox(*canvas, "Bar", 0, 50, 200, 20);
    bar = &barObject.AddComponent<Platform::Scrollbar>();
    bar->handle = &UiTree::AddBox(barObject, "Handle", 0, 0, 0, 0);
    view->horizontalScrollbar = bar;
    driver.StepFrame();
  }
  // Screen position of the content's left edge: 0 at the start, -400 when scrolled to the end.
  float ContentX() const { return view->content->Rect()->ScreenRect().x; }
  Platform::ScrollView* view = nullptr;
  Platform::Scrollbar* bar = nullptr;
  int nearClicks = 0, farClicks = 0;
};

TEST_F(ScrollDispatchTest, DraggingTheContentScrollsAndCancelsTheClick) {
  Press({50, 120});
  MoveTo({45, 121});  // within the threshold: still a press
  EXPECT_FLOAT_EQ(ContentX(), 0);
  // The drag counts from the press point, not from where the threshold was crossed: -50 - 50 =
  // -100, although the last move covered only 95.
  MoveTo({-50, 120});
  EXPECT_FLOAT_EQ(ContentX(), -100);
  MoveTo({-150, 130});
  EXPECT_FLOAT_EQ(ContentX(), -200);
  Release({-150, 130});
  EXPECT_EQ(nearClicks, 0);
  // 200 of the 400 hidden units are scrolled, so the value is 0.5. The handle takes 200 / 600 of
  // the bar, about 66.7, and half of the remaining 133.3 puts it at 66.7.
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  EXPECT_FLOAT_EQ(bar->handle->Rect()->ScreenRect().x, 0.5f * (200 - 200.0f / 3));

  // "Far" sits at 300 - 200 = 100 now; a small wobble is still a click.
  Press({150, 120});
  MoveTo({154, 122});
  Release({154, 122});
  EXPECT_EQ(farClicks, 1);
  EXPECT_FLOAT_EQ(ContentX(), -200);
}

TEST_F(ScrollDispatchTest, ContentOutsideTheViewportCannotBePressed) {
  driver.Tap({350, 120});  // where "Far" is, but beyond the viewport's right edge
  EXPECT_EQ(farClicks, 0);
}

TEST_F(ScrollDispatchTest, TheBarTakesThePointerAtOnceAndMovesTheContent) {
  // No threshold applies on the bar. A handle centred on 199 would pass the end, so the value
  // stops at 1; centred on 100 it stands halfway.
  Press({199, 55});
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  EXPECT_FLOAT_EQ(ContentX(), -400);
  MoveTo({100, 55});
  Release({100, 55});
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  EXPECT_FLOAT_EQ(ContentX(), -200);
}

TEST_F(ScrollDispatchTest, AControlDestroyedWhilePressedIsForgotten) {
  Press({50, 120});
  // The pressed button and then its whole view go away while the pointer is down. Afterwards the
  // test uses only the driver and its own counter, no longer view.
  view->content->Child(0).Destroy();
  view->Object().Destroy();
  driver.StepFrame();
  MoveTo({-100, 120});
  Release({-100, 120});
  EXPECT_EQ(nearClicks, 0);
}

}  // namespace
