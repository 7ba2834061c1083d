/*
 * Checks that a touch target named by a path resolves to the centre of its rectangle, as fractions
 * of the screen measured from the top left. The fixture sets up an inactive and an active dialog
 * with a button each, plus a rectangle in the world seen through the camera, so both canvas and
 * world placement go through the same call.
 */
#include "platform/core/TapTarget.h"

#include "RuntimeFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/LayoutRect.h"

using Platform::SceneObject;
using Platform::TapTarget;
using Platform::Vec2;

namespace {

class TapTargetTest : public RuntimeFixture {
 protected:
  TapTargetTest() {
    runtime->SetScreenSize(1080, 1920);
    Scene().AddRoot("Main Camera").AddComponent<Platform::Camera>().orthographicSize = 5;
    SceneObject& canvas = Scene().AddRoot("UICanvas");
    canvas.AddComponent<Platform::Canvas>();
    canvas.AddComponent<Platform::LayoutRect>();
    // Button returns the button, so Parent() is the dialog. Switched off and placed first, it must
    // be passed over.
    Button(canvas.AddChild("Dialog"), {0, 0}).Parent()->SetActive(false);
    Button(canvas.AddChild("Dialog style=x"), {270, 480});
    // A swipe area in the world, 2 units below the camera's centre (192 pixels a unit).
    SceneObject& board = Scene().AddRoot("TouchBoard");
    board.AddComponent<Platform::LayoutRect>().sizeDelta = {9.2f, 9.2f};
    board.SetLocalPosition({0, -2, 0});
    Frames(1);
  }

  static SceneObject& Button(SceneObject& dialog, Vec2 at) {
    SceneObject& button = dialog.AddChild("CloseButton style=button");
    auto& rect = button.AddComponent<Platform::LayoutRect>();
    rect.sizeDelta = {100, 100};
    rect.anchoredPosition = at;
    return button;
  }

  // Returns void because ASSERT needs it; the assertion keeps an empty optional from being read.
  static void ExpectAt(std::optional<Vec2> centre, Vec2 expected) {
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, expected.x, 1e-4);
    EXPECT_NEAR(centre->y, expected.y, 1e-4);
  }
};

TEST_F(TapTargetTest, PrefixPathsFindTheFirstActiveMatchAndItsCentreFromTheTopLeft) {
  // From the screen's centre, (540 + 270) / 1080 = 0.75 across and, with y pointing up, (960 -
  // 480) / 1920 = 0.25 down.
  ExpectAt(TapTarget::Centre(*runtime, "Dialog/CloseButton"), {0.75f, 0.25f});
  ExpectAt(TapTarget::Centre(*runtime, "CloseButton"), {0.75f, 0.25f});
  // Two units below the centre are 384 pixels, so 0.5 + 0.2 = 0.7 down.
  ExpectAt(TapTarget::Centre(*runtime, "TouchBoard"), {0.5f, 0.5f + 2 * 192.0f / 1920});
  EXPECT_FALSE(TapTarget::Centre(*runtime, "Dialog/OkButton"));
  EXPECT_FALSE(TapTarget::Centre(*runtime, "Main Camera")) << "no layout rectangle";
  Scene().Find("Dialog style=x")->SetActive(false);
  EXPECT_FALSE(TapTarget::Centre(*runtime, "Dialog/CloseButton")) << "inactive objects are not there to touch";
}

}  // namespace
