/*
 * Exercises the scene helpers against a real runtime with a fixed portrait screen and one
 * orthographic camera, from which the expected pixels, scales and positions are derived. Each test
 * builds its own objects under a common root, calls a helper and then reads the scene, input
 * device or camera back. Where a helper needs a camera, rectangle or button, a test also takes it
 * away and expects a not-found error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/SceneObjectExtensions.h"
#include "commons/SceneObjectUtils.h"
#include "commons/ui/AppQuit.h"
#include "commons/ui/BringToFront.h"
#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sprite.h"
#include "platform/core/SpriteDisplay.h"

using Commons::SceneObjectExtensions;
using Commons::SceneObjectUtils;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

class SceneHelpersTest : public ::testing::Test {
 protected:
  SceneHelpersTest() {
    // Members are initialised before this body runs, so the camera object already exists. A size
    // of 5 shows 10 world units over 1920 pixels, which is 192 pixels per unit and a view 1080 /
    // 192 = 5.625 units wide.
    runtime.SetScreenSize(1080, 1920);
    camera.AddComponent<Platform::Camera>().orthographicSize = 5;
  }
  Platform::Runtime runtime;
  SceneObject& camera = runtime.ActiveScene().AddRoot("Main Camera");
  SceneObject& root = runtime.ActiveScene().AddRoot("Root");
};

// --- FindChild -------------------------------------------------------------------------------

// root
//   HelpDialog1
//     Title
//   HelpDialog2
//   Off (inactive)
//     On
//   Panel
//     Hidden (inactive)
//       Deep
TEST_F(SceneHelpersTest, FindChildPreOrderPrefixAndInactiveSubtrees) {
  root.AddChild("HelpDialog1").AddChild("Title");
  root.AddChild("HelpDialog2");
  SceneObject& off = root.AddChild("Off");
  off.AddChild("On");
  off.SetActive(false);
  SceneObject& hidden = root.AddChild("Panel").AddChild("Hidden");
  hidden.AddChild("Deep");
  hidden.SetActive(false);

  struct Case {
    const char* search;
    bool includeInactive;
    const char* expected;  // nullptr: not found
  };
  // The search goes depth first, parent before children, and takes the first name that starts with
  // the text. An inactive child hides its whole subtree unless inactive objects are included, even
  // where the wanted object is itself set active.
  const Case cases[] = {
      {"HelpDialog", false, "HelpDialog1"},  // earlier sibling wins
      {"HelpDialog2", false, "HelpDialog2"},
      {"Tit", false, "Title"},
      {"", false, "Root"},  // the empty prefix is the parent itself
      {"Ro", false, "Root"},
      {"On", false, nullptr},  // under an inactive child
      {"On", true, "On"},
      {"Off", false, nullptr},
      {"Deep", false, nullptr},  // an active child of an inactive child
      {"Deep", true, "Deep"},
      {"Nothing", true, nullptr},
  };
  for (const Case& c : cases) {
    if (c.expected) {
      EXPECT_EQ(SceneObjectExtensions::FindChild(root, c.search, c.includeInactive).Name(), c.expected) << c.search;
    } else {
      try {
        SceneObjectExtensions::FindChild(root, c.search, c.includeInactive);
        ADD_FAILURE() << c.search << " was found";
      } catch (const Platform::NotFoundError& e) {
        // The error text is exactly the name searched for, with nothing added.
        EXPECT_EQ(std::string(e.what()), c.search);
      }
    }
  }
}

TEST_F(SceneHelpersTest, FindChildSearchesInactiveParentAndParentNamedLikeChild) {
  SceneObject& page = root.AddChild("ConfirmButton");
  page.AddChild("ConfirmButton");
  page.AddChild("LockedValueText");
  // The starting object is searched even when it is inactive itself; only inactive objects below
  // it are skipped.
  page.SetActive(false);
  // Both objects have the same name, so addresses are compared to prove that the parent is the one
  // returned.
  EXPECT_EQ(&SceneObjectExtensions::FindChild(page, "ConfirmButton"), &page);
  EXPECT_EQ(SceneObjectExtensions::FindChild(page, "LockedValueText").Name(), "LockedValueText");
  // A null parent gives the same error as an unsuccessful search.
  EXPECT_THROW(SceneObjectExtensions::FindChild(nullptr, "X"), Platform::NotFoundError);
}

// --- OnClick ---------------------------------------------------------------------------------

TEST_F(SceneHelpersTest, OnClickAddsListenersInOrder) {
  SceneObject& go = root.AddChild("Play");
  auto& button = go.AddComponent<Platform::Button>();
  std::vector<int> calls;
  SceneObjectExtensions::OnClick(go, [&] { calls.push_back(1); });
  // A second call adds a listener and does not replace the first.
  SceneObjectExtensions::OnClick(go, [&] { calls.push_back(2); });
  button.Click();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // The root has no button of its own, and the one on its child is not used.
  EXPECT_THROW(SceneObjectExtensions::OnClick(root, [] {}), Platform::NotFoundError);
}

// --- IsInSameArea ----------------------------------------------------------------------------

TEST_F(SceneHelpersTest, IsInSameAreaBordersAreOutside) {
  // 1 x 1 world units at the origin: 192 px wide, centred on the screen centre (540, 960).
  SceneObject& area = root.AddChild("Area");
  area.AddComponent<Platform::LayoutRect>().sizeDelta = {1, 1};
  struct Case {
    Vec2 point;
    bool inside;
  };
  // Half the width is 96 pixels, so the area spans 444 to 636 across and 864 to 1056 up. The
  // comparisons are strict: a point on an edge is outside and one pixel further in is inside.
  const Case cases[] = {
      {{444, 960}, false},                        // left edge
      {{445, 960}, true},                         // one pixel right of it
      {{636, 960}, false},                        // right edge
      {{635, 960}, true},   {{540, 864}, false},  // bottom edge
      {{540, 1056}, false}, {{540, 1055}, true}, {{540, 960}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SceneObjectExtensions::IsInSameArea(area, c.point), c.inside) << c.point.x << "," << c.point.y;

  // The camera moving left moves the area right on screen.
  camera.SetLocalPosition({-1, 0, 0});
  // One unit to the left moves the area 192 pixels to the right, so its centre is now at 732 and
  // its left edge at 636. The old centre at 540 is therefore outside.
  EXPECT_FALSE(SceneObjectExtensions::IsInSameArea(area, {540, 960}));
  EXPECT_TRUE(SceneObjectExtensions::IsInSameArea(area, {732, 960}));
}

TEST_F(SceneHelpersTest, IsInSameAreaNeedsCameraAndRectangle) {
  SceneObject& plain = root.AddChild("Plain");
  EXPECT_THROW(SceneObjectExtensions::IsInSameArea(plain, {0, 0}), Platform::NotFoundError);
  // With the rectangle added, the inactive camera is the only thing left to cause the second
  // error.
  plain.AddComponent<Platform::LayoutRect>();
  camera.SetActive(false);
  EXPECT_THROW(SceneObjectExtensions::IsInSameArea(plain, {0, 0}), Platform::NotFoundError);
}

// --- SceneObjectUtils ------------------------------------------------------------------------

// Sprites of w x h pixels are w/100 x h/100 world units.
TEST_F(SceneHelpersTest, ResizeSpriteToScreenCoversTheViewWithMargin) {
  SceneObject& wallpaper = root.AddChild("Wallpaper");
  auto& display = wallpaper.AddComponent<Platform::SpriteDisplay>();
  // 200 x 100 pixels are 2 x 1 units. To fill a view of 5.625 x 10 the factors are 2.8125 and 10,
  // each enlarged by 5 percent, so the picture's proportions are not kept.
  display.sprite = Platform::Sprite::Blank("test", 200, 100);
  SceneObjectUtils::ResizeSpriteToScreen(&wallpaper);
  const Platform::Vec3 s = wallpaper.LocalScale();
  EXPECT_FLOAT_EQ(s.x, 5.625f / 2 * 1.05f);
  EXPECT_FLOAT_EQ(s.y, 10.5f);
  EXPECT_EQ(s.z, 0);
}

TEST_F(SceneHelpersTest, ResizeSpriteToScreenRightMeetsTheRightEdge) {
  SceneObject& side = root.AddChild("Side");
  side.AddComponent<Platform::SpriteDisplay>().sprite = Platform::Sprite::Blank("test", 200, 100);
  SceneObjectUtils::ResizeSpriteToScreenRight(&side);
  // Here one factor serves both directions: the view height 10 divided by the sprite height 1. The
  // picture becomes 20 units wide and keeps its proportions.
  EXPECT_EQ(side.LocalScale(), (Platform::Vec3{10, 10, 0}));
  // Half the view (5.625 / 2) minus half the scaled width (20 / 2).
  EXPECT_FLOAT_EQ(side.LocalPosition().x, 2.8125f - 10);
  EXPECT_EQ(side.LocalPosition().y, 0);
}

TEST_F(SceneHelpersTest, ResizeWithoutSpriteDoesNothingAndWithoutCameraFails) {
  SceneObject& bare = root.AddChild("Bare");
  // A null object, one without a display and a display without a sprite all return quietly and
  // leave the scale at 1.
  SceneObjectUtils::ResizeSpriteToScreen(nullptr);
  SceneObjectUtils::ResizeSpriteToScreen(&bare);
  bare.AddComponent<Platform::SpriteDisplay>();  // no picture: nothing to fit
  SceneObjectUtils::ResizeSpriteToScreenRight(&bare);
  EXPECT_EQ(bare.LocalScale(), (Platform::Vec3{1, 1, 1}));

  // The sprite comes first because an object with nothing to fit would return without an error,
  // and the absent camera would go untested.
  bare.GetComponent<Platform::SpriteDisplay>()->sprite = Platform::Sprite::Blank("test", 10, 10);
  camera.SetActive(false);
  EXPECT_THROW(SceneObjectUtils::ResizeSpriteToScreen(&bare), Platform::NotFoundError);
}

TEST_F(SceneHelpersTest, ScreenOrientation) {
  struct Case {
    int width, height;
    bool landscape;
  };
  // A square screen does not count as landscape, so width must be greater than height.
  const Case cases[] = {{1920, 1080, true}, {1080, 1920, false}, {1000, 1000, false}};
  for (const Case& c : cases) {
    runtime.SetScreenSize(c.width, c.height);
    EXPECT_EQ(SceneObjectUtils::IsScreenLandscape(), c.landscape);
    // The first argument is the camera size for landscape, the second the one for any other
    // screen.
    SceneObjectUtils::ResizeViewToScreen(7, 9);
    EXPECT_EQ(camera.GetComponent<Platform::Camera>()->orthographicSize, c.landscape ? 7 : 9);
  }
}

// --- AppQuit ---------------------------------------------------------------------------------

TEST_F(SceneHelpersTest, QuitIfEscapeByPlatform) {
  struct Case {
    Platform::RuntimePlatform platform;
    bool release;
    bool quits;
    int movedToBack;
  };
  // A released Escape sends the app to the back on Android and requests a quit on the desktop.
  // Without it neither happens.
  const Case cases[] = {
      {Platform::RuntimePlatform::Android, true, false, 1},
      {Platform::RuntimePlatform::Desktop, true, true, 0},
      {Platform::RuntimePlatform::Android, false, false, 0},
      {Platform::RuntimePlatform::Desktop, false, false, 0},
  };
  for (const Case& c : cases) {
    // A fresh device for each row starts the quit flag and the counter anew, so one row's result
    // cannot leak into the next.
    runtime.SetDevice(std::make_unique<Platform::Device>());
    runtime.GetDevice().SetPlatform(c.platform);
    // Begins a new input frame, so that an Escape released in an earlier row does not count in the
    // last two.
    runtime.GetInput().BeginFrame();
    if (c.release) runtime.GetInput().ReleaseKey(Platform::Key::Escape);
    // Another key is released in every row to show that only Escape has an effect.
    runtime.GetInput().ReleaseKey(Platform::Key::Left);
    Commons::UI::AppQuit::QuitIfEscape();
    EXPECT_EQ(runtime.GetDevice().QuitRequested(), c.quits);
    EXPECT_EQ(runtime.GetDevice().MovedToBackCount(), c.movedToBack);
  }
}

// --- BringToFront ----------------------------------------------------------------------------

TEST_F(SceneHelpersTest, BringToFrontOnEveryShowing) {
  SceneObject& dialog = root.AddChild("Dialog");
  // Hidden before the component is added, so the first SetActive(true) is the first showing the
  // component sees.
  dialog.SetActive(false);
  dialog.AddComponent<Commons::UI::BringToFront>();
  root.AddChild("Board");
  EXPECT_EQ(dialog.SiblingIndex(), 0);
  dialog.SetActive(true);
  // Showing moves the dialog behind its siblings in the child list: with two children it goes from
  // 0 to the last index, 1.
  EXPECT_EQ(dialog.SiblingIndex(), 1);
  dialog.SetActive(false);
  // A third child now follows the hidden dialog, so the next showing has to move it again, from 1
  // to 2.
  root.AddChild("Later");
  EXPECT_EQ(dialog.SiblingIndex(), 1);  // hiding leaves the order
  dialog.SetActive(true);
  EXPECT_EQ(dialog.SiblingIndex(), 2);
  EXPECT_EQ(&root.Child(root.ChildCount() - 1), &dialog);
}

}  // namespace
