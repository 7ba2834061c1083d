/*
 * Loads the "Gallery" scene into a headless window and checks what is drawn, pixel by pixel, along
 * with the state of its buttons, toggles and scroll view. A test moves the pointer or a component
 * through the driver, steps a frame, and then reads colours; each frame is drawn by the driver's
 * callback, which also drops the last screenshot so that the next read takes a new one. Layout
 * rectangles and the pointer count y upwards while screenshots count it downwards, so positions
 * pass through BoxOf and At. A change made without a frame after it does not show in the pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "HeadlessWindow.h"
#include "platform/core/Button.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScrollView.h"
#include "platform/core/Scrollbar.h"
#include "platform/core/Toggle.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"
#include "support/ScopedGlobals.h"

using Platform::Rect;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

// Channels are signed ints from 0 to 255, so that Near can subtract them without wrapping round.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

// Splits 0xRRGGBB: 0x1E2A38 becomes 30, 42, 56. The top byte must be zero, as red is not masked.
Rgb Hex(std::uint32_t rgb) {
  return {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

// Compares channel by channel, not by a sum: with a tolerance of 3, colours off by 3 in all three
// channels still match, while 4 in a single one does not.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Puts the colour found into a failure message, as in "30,42,56".
std::string Show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// Screen rectangle in screenshot coordinates (top-left origin, y down).
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  // Halves round down, so the centre is a whole pixel inside the box: 10 to 20 gives 15, and a box
  // one pixel wide from 10 to 11 gives 10.
  int CenterX() const { return (left + right) / 2; }
  int CenterY() const { return (top + bottom) / 2; }
};

// The gallery scene of the resources, drawn off-screen after every frame.
class GalleryTest : public ::testing::Test {
 protected:
  // Both y flips below use this height, so it must equal the pixel height of the window that the
  // fixture opens.
  static constexpr int kHeight = 960;
  static constexpr std::uint32_t kBackground = 0x1E2A38;

  GalleryTest()
      : store(Platform::ResourceStore::DefaultRoot()),
        window(HeadlessWindow()),
        renderer(window.Renderer()),
        driver(runtime, 1.0f / 30, [this](Platform::Runtime& r) {
          // Draws first and then forgets the old screenshot, so Pixel never answers from an
          // earlier frame once a new one is drawn.
          renderer.Draw(r.ActiveScene());
          shot.reset();
        }) {
    // The resource store and the media components are set up before the scene is loaded, and the
    // screen size before the first frame. That frame is run here so that every test starts with a
    // drawn picture.
    globals.Set(&Platform::ResourceStore::SetCurrent, &store);
    Platform::RegisterMediaComponents();
    runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    runtime.LoadScene("Gallery");
    driver.StepFrame();
  }

  SceneObject& Find(const char* path) { return driver.Find(path); }
  Box BoxOf(const char* path) {
    // ScreenRect has its origin at the bottom left. A rectangle with y 900 and height 40 gives top
    // 960 - 900 - 40 = 20 and bottom 960 - 900 = 60. Edges are rounded one by one, so the size may
    // differ by a pixel from the rounded width or height.
    const Rect r = Find(path).Rect()->ScreenRect();
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(kHeight - r.y - r.height)),
            static_cast<int>(std::lround(r.x + r.width)), static_cast<int>(std::lround(kHeight - r.y))};
  }
  // A point of the screenshot as a pointer position (y up).
  static Vec2 At(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(kHeight - y) - 0.5f}; }
  // The half pixel in At aims at the middle of a pixel: a box from (10, 0) to (20, 10) has its
  // centre at pixel (15, 5), which is pointer position (15.5, 954.5).
  static Vec2 At(const Box& b) { return At(b.CenterX(), b.CenterY()); }

  Rgb Pixel(int x, int y) {
    // One capture serves all reads until the next frame, which matters to InkIn as it reads every
    // pixel of a box.
    if (!shot) shot = Platform::Screenshot::Capture(window.Renderer());
    const std::uint32_t p = shot->PixelRGBA(x, y);
    // Red is in the top byte and alpha in the lowest, which is dropped: 0xFF8000FF reads as 255,
    // 128, 0.
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
  }
  // The bounding box of the pixels in `box` that are near `ink`.
  std::optional<Box> InkIn(const Box& box, Rgb ink, int tolerance) {
    std::optional<Box> found;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (Near(Pixel(x, y), ink, tolerance)) {
          // The first match starts a box of one pixel and later ones only widen it. Without a
          // match the result stays empty, which the tests read as "no such colour here".
          if (!found) found = Box{x, y, x + 1, y + 1};
          found->left = std::min(found->left, x);
          found->top = std::min(found->top, y);
          found->right = std::max(found->right, x + 1);
          found->bottom = std::max(found->bottom, y + 1);
        }
    return found;
  }
  // Looked up anew and left unrounded, so that scrolling can be checked to half a pixel; it gets
  // smaller as the strip scrolls towards its end.
  float ContentLeft() { return Find("Strip/Content").Rect()->ScreenRect().x; }

  // Members are destroyed in reverse order, so globals, the last one, goes while the store it was
  // given still exists.
  Platform::ResourceStore store;
  Platform::Window window;
  Platform::Runtime runtime;
  Platform::SceneRenderer renderer;
  Platform::HeadlessDriver driver;
  std::optional<Platform::Screenshot> shot;
  TestSupport::ScopedGlobals globals;
};

TEST_F(GalleryTest, WorldSpritesAreDrawnByTheirSortingOrderThroughTheCamera) {
  EXPECT_TRUE(Near(Pixel(5, 300), Hex(kBackground))) << "camera background";
  // Red (order 2) and green (order 1) overlap at the screen's centre line; red wins though it
  // comes first in the tree.
  EXPECT_TRUE(Near(Pixel(270, 77), Hex(0xE74C3C))) << Show(Pixel(270, 77));
  // Green does show beside the red sprite, so at the centre line it was covered and not missing.
  EXPECT_TRUE(Near(Pixel(304, 77), Hex(0x2ECC71))) << Show(Pixel(304, 77));
  EXPECT_TRUE(Near(Pixel(380, 77), Hex(0x3498DB))) << Show(Pixel(380, 77));
  // A disabled display and an inactive object show nothing.
  EXPECT_TRUE(Near(Pixel(472, 77), Hex(kBackground))) << Show(Pixel(472, 77));
  EXPECT_TRUE(Near(Pixel(49, 77), Hex(kBackground))) << Show(Pixel(49, 77));
}

TEST_F(GalleryTest, SlicedImagesKeepTheirCornersAndShadowsFallBehind) {
  const Box panel = BoxOf("AlignPanel");
  const Rgb paper = Hex(0xF4E9D8);
  // Stretched whole, the rounded corner would cover a quarter of the panel's width; sliced it is
  // a few pixels.
  EXPECT_TRUE(Near(Pixel(panel.left + 10, panel.top + 1), paper)) << Show(Pixel(panel.left + 10, panel.top + 1));
  // Right and bottom are exclusive, so bottom - 2 is the second row from the edge, matching top +
  // 1 above.
  EXPECT_TRUE(Near(Pixel(panel.right - 10, panel.bottom - 2), paper));
  // The wide tolerance makes this strict: the corner pixel must differ from the paper by more than
  // 40 in some channel, not just by soft edges.
  EXPECT_FALSE(Near(Pixel(panel.left, panel.top), paper, 40)) << "the corner is round";
  // The shadow is 10 canvas units (5 pixels) right and down, in black at 60 %.
  const Rgb shade{12, 17, 22};
  // Black at 60 % leaves 40 % of the background: 30, 42, 56 become 12, 17, 22. Two pixels out is
  // inside the 5 pixel shadow, and eight pixels out is past it.
  EXPECT_TRUE(Near(Pixel(panel.right + 2, panel.CenterY()), shade, 4)) << Show(Pixel(panel.right + 2, panel.CenterY()));
  EXPECT_TRUE(Near(Pixel(panel.right + 8, panel.CenterY()), Hex(kBackground)));
}

TEST_F(GalleryTest, LabelsSitInTheirRectanglesByAlignment) {
  struct Case {
    const char* cell;
    // The letter L stands for left here but for lower in the vertical field.
    char horizontal;  // L, C, R
    char vertical;    // U, M, L
  };
  const Case cases[] = {
      {"AlignPanel/Align upperLeft", 'L', 'U'},    {"AlignPanel/Align upperCenter", 'C', 'U'},
      {"AlignPanel/Align upperRight", 'R', 'U'},   {"AlignPanel/Align middleLeft", 'L', 'M'},
      {"AlignPanel/Align middleCenter", 'C', 'M'}, {"AlignPanel/Align middleRight", 'R', 'M'},
      {"AlignPanel/Align lowerLeft", 'L', 'L'},    {"AlignPanel/Align lowerCenter", 'C', 'L'},
      {"AlignPanel/Align lowerRight", 'R', 'L'},
  };
  const Rgb ink = Hex(0x3A2E22);
  for (const Case& c : cases) {
    const Box cell = BoxOf(c.cell);
    // The tolerance of 40 also takes in letter edges that are partly blended with the paper.
    const auto text = InkIn(cell, ink, 40);
    ASSERT_TRUE(text) << c.cell << " shows no text";
    const int leftGap = text->left - cell.left, rightGap = cell.right - text->right;
    const int topGap = text->top - cell.top, bottomGap = cell.bottom - text->bottom;
    // For a side, the miss is the gap to that side; for centred text it is the difference of the
    // two gaps, so 30 on the left and 33 on the right count as 3.
    const int horizontalMiss = c.horizontal == 'L'   ? leftGap
                               : c.horizontal == 'R' ? rightGap
                                                     : std::abs(leftGap - rightGap);
    const int verticalMiss = c.vertical == 'U' ? topGap : c.vertical == 'L' ? bottomGap : std::abs(topGap - bottomGap);
    EXPECT_LE(horizontalMiss, 4) << c.cell;
    // More slack than across, because the box is measured round the drawn letters, which need not
    // fill the height of their line.
    EXPECT_LE(verticalMiss, 8) << c.cell;
  }
}

TEST_F(GalleryTest, TextHasItsOutlineItsAlphaAndWrapsInItsRectangle) {
  const Box title = BoxOf("Title");
  EXPECT_TRUE(InkIn(title, {255, 255, 255}, 10)) << "white letters";
  EXPECT_TRUE(InkIn(title, {0, 0, 0}, 10)) << "black outline";

  const Box wrap = BoxOf("WrapLabel");
  // Colour FFD27F at 80 % over the background: never the full colour.
  const Rgb blended{210, 176, 113};
  // Each channel is 80 % text and 20 % background: red 255 * 0.8 + 30 * 0.2 = 210, and in the same
  // way 176 and 113. The full colour has red 255, which is 45 away, so the two searches cannot
  // match the same pixel.
  const auto text = InkIn(wrap, blended, 12);
  ASSERT_TRUE(text);
  EXPECT_FALSE(InkIn(wrap, Hex(0xFFD27F), 12));
  EXPECT_GT(text->bottom - text->top, 30) << "two lines";
  EXPECT_GE(text->left, wrap.left);
  EXPECT_LE(text->right, wrap.right);
}

TEST_F(GalleryTest, TheButtonShowsItsPressedAndDisabledLooksAndClicks) {
  int clicks = 0, disabledClicks = 0;
  Find("PressButton").GetComponent<Platform::Button>()->AddListener([&clicks] { ++clicks; });
  Find("DisabledButton").GetComponent<Platform::Button>()->AddListener([&disabledClicks] { ++disabledClicks; });
  const Box button = BoxOf("PressButton");
  const Rgb blue = Hex(0x4A90D9);
  // A spot near the top left corner of the button, away from its centre; the same pixel is read in
  // each state.
  const int x = button.left + 20, y = button.top + 10;
  EXPECT_TRUE(Near(Pixel(x, y), blue)) << Show(Pixel(x, y));

  driver.PressPointer(At(button));
  driver.StepFrame();
  // The pressed look is about 78 % of each channel: 74, 144, 217 go down to 58, 112, 169. The
  // click itself waits for the release.
  EXPECT_TRUE(Near(Pixel(x, y), {58, 112, 169})) << "pressed tint: " << Show(Pixel(x, y));
  EXPECT_EQ(clicks, 0);
  driver.ReleasePointer(At(button));
  driver.StepFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Near(Pixel(x, y), blue));

  // Pressed on the button, released beside it: no click.
  driver.PressPointer(At(button));
  driver.StepFrame();
  driver.ReleasePointer(At(button.right + 30, button.CenterY()));
  driver.StepFrame();
  EXPECT_EQ(clicks, 1);

  const Box disabled = BoxOf("DisabledButton");
  // Half alpha averages the tint with the background: 58, 112, 169 and 30, 42, 56 give 44, 77 and
  // about 112.
  EXPECT_TRUE(Near(Pixel(disabled.left + 20, disabled.top + 10), {44, 77, 112}))
      << "disabled tint at half alpha: " << Show(Pixel(disabled.left + 20, disabled.top + 10));
  driver.Tap(At(disabled));
  EXPECT_EQ(disabledClicks, 0);
}

TEST_F(GalleryTest, TogglesStayExclusive) {
  SceneObject& group = Find("Toggles");
  Platform::Toggle* a = group.Child(0).GetComponent<Platform::Toggle>();
  Platform::Toggle* b = group.Child(1).GetComponent<Platform::Toggle>();
  Platform::Toggle* c = group.Child(2).GetComponent<Platform::Toggle>();
  ASSERT_TRUE(a && b && c);
  int changes = 0;
  // The listeners are added after the scene has loaded, so only changes made by the taps below are
  // counted.
  for (Platform::Toggle* t : {a, b, c}) t->AddListener([&changes](bool) { ++changes; });
  // Measured while A is on; the box is used again after A's mark has gone.
  const Box checkA = BoxOf("Toggles/ToggleA/Check");
  const Rgb green = Hex(0x3CB371);
  EXPECT_TRUE(Near(Pixel(checkA.CenterX(), checkA.CenterY()), green));

  driver.Tap(At(BoxOf("Toggles/ToggleB")));
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  // One switch makes two calls: A turning off and B turning on.
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(group.Child(0).Child(0).ActiveSelf());
  EXPECT_TRUE(Near(Pixel(checkA.CenterX(), checkA.CenterY()), {255, 255, 255})) << "A's check mark is gone";
  const Box checkB = BoxOf("Toggles/ToggleB/Check");
  EXPECT_TRUE(Near(Pixel(checkB.CenterX(), checkB.CenterY()), green));

  // The tap lands on a child of B and still counts as a tap on B. It neither turns B off nor calls
  // a listener, so the count stays at 2.
  driver.Tap(At(BoxOf("Toggles/ToggleB/Label")));  // the last one on stays on
  EXPECT_TRUE(b->IsOn());
  EXPECT_EQ(changes, 2);

  driver.Tap(At(BoxOf("Toggles/ToggleC")));
  EXPECT_TRUE(c->IsOn());
  EXPECT_FALSE(b->IsOn());
  EXPECT_EQ(changes, 4);
}

TEST_F(GalleryTest, TheScrollViewDragsAndItsBarFollows) {
  auto* bar = Find("Scrollbar Horizontal").GetComponent<Platform::Scrollbar>();
  auto* view = Find("Strip").GetComponent<Platform::ScrollView>();
  ASSERT_TRUE(bar && view);
  int cardClicks = 0;
  Find("Strip/Content/Card1").GetComponent<Platform::Button>()->AddListener([&cardClicks] { ++cardClicks; });
  const Box strip = BoxOf("Strip");
  const float start = ContentLeft();
  const float handleStart = Find("Scrollbar Horizontal/Handle").Rect()->ScreenRect().x;
  EXPECT_FLOAT_EQ(bar->Value(), 0);

  // A finger from Card 1 to the left: the strip scrolls and the card does not click.
  const Box card = BoxOf("Strip/Content/Card1");
  // The content must follow the finger one to one, so 200 pixels of finger give 200 pixels of
  // scroll.
  driver.Swipe(At(card), At(card.CenterX() - 200, card.CenterY()), 4);
  EXPECT_NEAR(ContentLeft(), start - 200, 0.5f);
  EXPECT_EQ(cardClicks, 0);
  // The furthest the strip can scroll: content 1000 wide in a view of 400 would travel 600, and a
  // swipe of 200 would put the bar at 0.333.
  const float travel = Find("Strip/Content").Rect()->ScreenRect().width - static_cast<float>(strip.right - strip.left);
  EXPECT_NEAR(bar->Value(), 200 / travel, 1e-3);
  EXPECT_NEAR(view->HorizontalPosition(), bar->Value(), 1e-4);
  EXPECT_GT(Find("Scrollbar Horizontal/Handle").Rect()->ScreenRect().x, handleStart + 10);

  // The mouse on the bar's right end takes the strip to its end.
  const Box barBox = BoxOf("Scrollbar Horizontal");
  // Right is exclusive, so two pixels back is still on the bar.
  driver.Tap(At(barBox.right - 2, barBox.CenterY()));
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  // With its left edge a full travel before the strip's, the content's right edge meets the
  // strip's right edge.
  EXPECT_NEAR(ContentLeft(), static_cast<float>(strip.left) - travel, 0.5f);

  // Back to the start by dragging the content right past its end: it stops there.
  driver.PressPointer(At(strip));
  driver.StepFrame();
  driver.MovePointer(At(strip.CenterX() + 400, strip.CenterY()));
  driver.StepFrame();
  // The pull of 900 pixels in all has to be longer than the travel, so that the content meets its
  // limit. The pointer is then far outside the strip and the drag must go on.
  driver.MovePointer(At(strip.CenterX() + 900, strip.CenterY()));
  driver.StepFrame();
  driver.ReleasePointer(At(strip.CenterX() + 900, strip.CenterY()));
  driver.StepFrame();
  EXPECT_NEAR(ContentLeft(), start, 0.5f);
  EXPECT_FLOAT_EQ(bar->Value(), 0);

  // A plain tap on the card clicks it.
  driver.Tap(At(BoxOf("Strip/Content/Card1")));
  // The total is 1, so the swipe that began on this card and the later drag added no click.
  EXPECT_EQ(cardClicks, 1);
}

TEST_F(GalleryTest, CardsOutsideTheStripRenderTheirTextOnlyOnceScrolledIntoView) {
  const auto& labels = renderer.Labels();
  auto* view = Find("Strip").GetComponent<Platform::ScrollView>();
  ASSERT_NE(view, nullptr);
  // Taken after the fixture's first frame, so the texts in view at the start are already counted.
  const std::uint64_t first = labels.RenderCount();
  view->SetHorizontalPosition(1);
  driver.StepFrame();
  EXPECT_GT(labels.RenderCount(), first) << "the cards right of the view wait until they show";
  const Box card7 = BoxOf("Strip/Content/Card7");
  const Box strip = BoxOf("Strip");
  // One pixel is allowed for rounding. Unless the card lies inside the strip, a search for its
  // text would prove nothing.
  ASSERT_LE(card7.right, strip.right + 1);
  EXPECT_TRUE(InkIn(card7, Rgb{255, 255, 255}, 40)) << "Card 7 shows its text";

  // Back at the start: the texts that scrolled out were kept, none is rendered again.
  const std::uint64_t scrolled = labels.RenderCount();
  // Goes to the start and back to the end, with a frame at each, so texts from both ends are drawn
  // again. An equal count means that all of them came from what was kept.
  view->SetHorizontalPosition(0);
  driver.StepFrame();
  view->SetHorizontalPosition(1);
  driver.StepFrame();
  EXPECT_EQ(labels.RenderCount(), scrolled);
}

}  // namespace
