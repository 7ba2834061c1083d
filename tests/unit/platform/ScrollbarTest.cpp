/*
 * Checks a scrollbar on its own and then one tied to a scroll view. The first fixture builds a
 * canvas with a bar and handle and records each value its listener hears. The second derives from
 * it and adds a view over wider content that shares the same bar, so changes can be followed both
 * ways: content to bar, and bar to content. Dragging updates the bar at once, while a value set on
 * the bar reaches the content when the next frame runs, so some tests step frames and others must
 * not.
 */
#include "platform/core/ScrollView.h"
#include "platform/core/Scrollbar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RuntimeFixture.h"
#include "UiTree.h"

using Platform::LayoutRect;
using Platform::SceneObject;
using Platform::Scrollbar;
using Platform::ScrollView;
using Platform::Vec2;

namespace {

class ScrollbarTest : public RuntimeFixture {
 protected:
  ScrollbarTest() {
    canvas = &UiTree::AddCanvas(Scene(), "UICanvas");
    // A bar 200 pixels long at x 100 with a handle covering a quarter of it.
    SceneObject& barObject = UiTree::AddBox(*canvas, "Bar", 100, 50, 200, 20);
    bar = &barObject.AddComponent<Scrollbar>();
    bar->size = 0.25f;
    bar->handle = &UiTree::AddBox(barObject, "Handle", 0, 0, 0, 0);
    // The listener keeps a pointer to the fixture, which lives as long as the canvas it built, and
    // appends to changes in call order.
    bar->AddListener([this](float v) { changes.push_back(v); });
  }
  SceneObject* canvas = nullptr;
  Scrollbar* bar = nullptr;
  std::vector<float> changes;
};

TEST_F(ScrollbarTest, ValueIsClampedAndListenersHearOnlyChanges) {
  struct Case {
    float set;
    float value;
  };
  // Six calls give five notifications: the repeated 0.3 changes nothing. Values outside 0..1 go to
  // the nearer end and NAN counts as 0, so the last 1 is a change again.
  const Case cases[] = {{0.3f, 0.3f}, {0.3f, 0.3f}, {-0.5f, 0}, {1.5f, 1}, {NAN, 0}, {1, 1}};
  for (const Case& c : cases) {
    bar->SetValue(c.set);
    EXPECT_FLOAT_EQ(bar->Value(), c.value) << c.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{0.3f, 0, 1, 0, 1}));
}

TEST_F(ScrollbarTest, TheHandleCoversItsPartOfTheBar) {
  bar->SetValue(1);
  // The reference stays bound to the live rectangle, so the checks after the second SetValue read
  // the moved handle.
  const LayoutRect& handle = *bar->handle->Rect();
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 1);
  // The bar spans 100..300 and the handle is 0.25 * 200 = 50 wide, which leaves 150 to travel.
  // Value 1 puts it at 100 + 150 = 250, value 0.5 at 100 + 75 = 175.
  EXPECT_FLOAT_EQ(handle.ScreenRect().x, 250);
  EXPECT_FLOAT_EQ(handle.ScreenRect().width, 50);
  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(handle.ScreenRect().x, 175);
}

TEST_F(ScrollbarTest, APointerMapsToTheValueThatPutsTheHandleUnderIt) {
  bar->SetValue(0);
  // On the handle (100..150): held where it was taken.
  EXPECT_FLOAT_EQ(bar->GrabOffset({110, 60}), 10);
  // Beside it: taken by the middle.
  EXPECT_FLOAT_EQ(bar->GrabOffset({280, 60}), 25);
  // The grab offset is taken off first: (200 - 25 - 100) / 150 = 0.5. Pointers beyond the ends
  // clamp to 0 and 1.
  EXPECT_FLOAT_EQ(bar->ValueAtPointer({100 + 25 + 75, 60}, 25), 0.5f);
  EXPECT_FLOAT_EQ(bar->ValueAtPointer({0, 60}, 25), 0);
  EXPECT_FLOAT_EQ(bar->ValueAtPointer({999, 60}, 25), 1);
  bar->size = 1;  // nothing to travel
  // A full-size handle leaves a travel of 0, and the answer is 0 rather than a division by zero.
  EXPECT_FLOAT_EQ(bar->ValueAtPointer({200, 60}, 25), 0);
}

TEST_F(ScrollbarTest, ABarWhoseHandleWasDestroyedKeepsItsValue) {
  bar->handle->Destroy();
  // Destroyed objects go at the end of a frame, so SetValue then runs with the handle really gone.
  Frames(2);
  bar->SetValue(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

class ScrollViewTest : public ScrollbarTest {
 protected:
  ScrollViewTest() {
    // A 100-pixel viewport at x 50 over 300 pixels of content.
    SceneObject& viewObject = UiTree::AddBox(*canvas, "View", 50, 300, 100, 80);
    view = &viewObject.AddComponent<ScrollView>();
    view->content = &UiTree::AddBox(viewObject, "Content", 0, 0, 300, 80, false);
    view->horizontalScrollbar = bar;
    // Tests read the bar's size straight away, so the view needs one frame to replace the 0.25 set
    // above with its own share.
    Frames(1);
    changes.clear();
  }
  float ContentX() const { return view->content->Rect()->ScreenRect().x; }
  ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, PositionRunsFromTheLeftEndToTheRightEnd) {
  EXPECT_FLOAT_EQ(view->HorizontalPosition(), 0);
  EXPECT_NEAR(bar->size, 1.0f / 3, 1e-6);
  view->SetHorizontalPosition(1);
  // 300 pixels of content in a view of 100 leave 200 hidden, so position 1 shifts the content left
  // by 200 and 0.25 by 50.
  EXPECT_FLOAT_EQ(ContentX(), 50 - 200);
  view->SetHorizontalPosition(0.25f);
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_FLOAT_EQ(view->HorizontalPosition(), 0.25f);
}

TEST_F(ScrollViewTest, DraggingStaysInRangeAndTheBarFollowsAtOnce) {
  // No frame runs between a drag and its checks, which proves that Drag itself updates the bar: 50
  // of 200 hidden pixels is 0.25.
  view->Drag({-50, 30});
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
  view->Drag({-1000, 0});
  EXPECT_FLOAT_EQ(ContentX(), -150);
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  view->Drag({5000, 0});
  EXPECT_FLOAT_EQ(ContentX(), 50);
  EXPECT_FLOAT_EQ(bar->Value(), 0);
  view->horizontal = false;
  view->Drag({-50, 0});
  EXPECT_FLOAT_EQ(ContentX(), 50);
}

TEST_F(ScrollViewTest, ABarSetByCodeMovesTheContentOnTheNextFrame) {
  bar->SetValue(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(ContentX(), -50);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  // Without a change of the bar, the content's position wins (content grew).
  view->content->Rect()->sizeDelta.x = 500;
  Frames(1);
  EXPECT_FLOAT_EQ(ContentX(), -50);
  // The content is still shifted by 100, but 500 - 100 = 400 pixels are now hidden, so the bar
  // drops to 100 / 400 = 0.25.
  EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
}

TEST_F(ScrollViewTest, ContentNarrowerThanTheViewDoesNotScroll) {
  view->content->Rect()->sizeDelta.x = 60;
  Frames(1);
  view->Drag({-30, 0});
  // Content of 60 in a view of 100 has nothing hidden, so it stays at the view's left edge and the
  // handle fills the bar.
  EXPECT_FLOAT_EQ(ContentX(), 50);
  EXPECT_FLOAT_EQ(view->HorizontalPosition(), 0);
  EXPECT_FLOAT_EQ(bar->size, 1);
}

TEST_F(ScrollViewTest, AViewOutlivingItsContentAndBarStandsStill) {
  view->content->Destroy();
  Frames(2);
  view->Drag({-50, 0});
  EXPECT_FLOAT_EQ(view->HorizontalPosition(), 0);
  SceneObject::Destroy(*bar);
  // The view gets a separate viewport only to lose it, so that Viewport() has to fall back.
  view->viewport = &view->Object().AddChild("Viewport");
  view->viewport->Destroy();
  Frames(2);
  EXPECT_EQ(&view->Viewport(), &view->Object());  // back to its own rectangle
}

}  // namespace
