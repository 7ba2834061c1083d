/*
 * Checks what the UI style helpers do to an object's components: which they add, which they
 * replace and which they leave alone. Each test builds objects in the live tree, applies a style
 * through comp, TypoHelper or ToggleHelper, and reads the components back. Several tests style the
 * same object repeatedly, because a style must also come out right over the remains of an earlier
 * one.
 */
#include <gtest/gtest.h>

#include "StyleTestSupport.h"
#include "commons/ui/ComponentHelper.h"
#include "commons/ui/ToggleHelper.h"
#include "commons/ui/TypoHelper.h"
#include "platform/core/Button.h"
#include "platform/core/Handle.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Outline.h"
#include "platform/core/Shadow.h"
#include "platform/core/Toggle.h"

using Commons::UI::ComponentHelper;
using Commons::UI::Script;
using Commons::UI::ToggleHelper;
using Commons::UI::TypoHelper;
using Platform::Color;
using Platform::SceneObject;
using StyleTest::SameColor;

namespace {

// GoogleTest builds a new fixture for each test, so neither the helper nor the tree carries
// anything over.
class ComponentHelperTest : public StyleTest::LiveTree {
 protected:
  ComponentHelper comp;
};

TEST_F(ComponentHelperTest, TextSizeIsTruncatedProductOfTheCurrentSize) {
  const struct {
    int size;
    float scale;
    // The fraction is dropped, not rounded: 15 x 1.5 is 22.5 and gives 22, and 1 x 0.5 gives a
    // size of 0.
    int expected;
  } cases[] = {{15, 1.5f, 22}, {15, 0.5f, 7}, {14, 4, 56}, {1, 0.5f, 0}};
  for (const auto& c : cases) {
    // The scale multiplies whatever size the label has now, so reusing one object would compound
    // the factors; every row gets a new one.
    SceneObject& go = Root();
    Label(go, c.size);
    comp.ApplyTextSize(go, c.scale);
    EXPECT_EQ(go.GetComponent<Platform::TextLabel>()->FontSize(), c.expected) << c.size << " x " << c.scale;
  }
  SceneObject& bare = Root();
  comp.ApplyTextSize(bare, 2);
  EXPECT_EQ(bare.GetComponent<Platform::TextLabel>(), nullptr) << "no label is added";
}

TEST_F(ComponentHelperTest, SizeMinusOneKeepsThatSide) {
  SceneObject& go = Root();
  comp.ApplySize(go, 120, 30);
  ASSERT_NE(go.Rect(), nullptr);
  EXPECT_EQ(go.Rect()->Size(), Platform::Vec2(120, 30));
  comp.ApplySize(go, -1, -1);
  EXPECT_EQ(go.Rect()->Size(), Platform::Vec2(120, 30));
  // Each side is decided by itself: here the width stays 120 and the height becomes 48, and the
  // next call changes only the width.
  comp.ApplySize(go, -1, 48);
  EXPECT_EQ(go.Rect()->Size(), Platform::Vec2(120, 48));
  comp.ApplySize(go, 350, -1);
  EXPECT_EQ(go.Rect()->Size(), Platform::Vec2(350, 48));
}

TEST_F(ComponentHelperTest, RaisedReplacesEveryShadowAndOutline) {
  SceneObject& go = Root();
  // Starts from an outline so that the raised style has something to remove.
  comp.ApplyOutline(go, {1, 0, 0, 1});
  ASSERT_NE(go.GetComponent<Platform::Outline>(), nullptr);
  EXPECT_EQ(go.GetComponent<Platform::Outline>()->effectDistance, Platform::Vec2(0, 1));

  const Color shade{0, 0, 0, 0.4f};
  // Applied three times because the style must replace its own shadows: adding them each time
  // would leave six instead of two.
  for (int pass = 0; pass < 3; ++pass) comp.ApplyRaised(go, shade);
  EXPECT_EQ(go.GetComponent<Platform::Outline>(), nullptr);
  const auto shadows = go.GetComponents<Platform::Shadow>();
  // Stops the test before the indexing below; the order of the two shadows is checked as well.
  ASSERT_EQ(shadows.size(), 2u);
  EXPECT_EQ(shadows[0]->effectDistance, Platform::Vec2(2, -2));
  EXPECT_EQ(shadows[1]->effectDistance, Platform::Vec2(-0.2f, 0.3f));
  for (auto* s : shadows) EXPECT_TRUE(SameColor(shade, s->effectColor));
}

TEST_F(ComponentHelperTest, SpritesAndColours) {
  auto sprite = std::make_shared<Platform::Sprite>("Sprites/x", nullptr, Platform::SliceBorder{});
  SceneObject& round = Root();
  comp.ApplySpriteRound(round, sprite);
  EXPECT_EQ(round.GetComponent<Platform::Image>()->sprite, sprite);
  EXPECT_EQ(round.GetComponent<Platform::Image>()->type, Platform::Image::Type::Sliced);
  // A null sprite is stored as it is, and the type must return from Sliced to Simple.
  comp.ApplySpriteCircle(round, nullptr);
  EXPECT_EQ(round.GetComponent<Platform::Image>()->sprite, nullptr);
  EXPECT_EQ(round.GetComponent<Platform::Image>()->type, Platform::Image::Type::Simple);

  SceneObject& hidden = Root();
  comp.ApplySpriteRound(hidden, sprite);
  comp.ApplySpriteNone(hidden);
  // The image is hidden by a transparent colour, so its sprite is still there for a later style.
  EXPECT_TRUE(SameColor(Color::Clear(), hidden.GetComponent<Platform::Image>()->color));
  EXPECT_EQ(hidden.GetComponent<Platform::Image>()->sprite, sprite) << "the sprite stays";

  SceneObject& text = Root();
  Label(text, 14);
  // With a label present, no image may be added either.
  comp.ApplySpriteNone(text);
  EXPECT_EQ(text.GetComponent<Platform::Image>(), nullptr) << "an object with a label is left alone";
}

TEST_F(ComponentHelperTest, TextColourReachesOnlyActiveLabels) {
  SceneObject& panel = Root();
  Label(panel, 14);
  SceneObject& shown = LabelChild(panel, "Shown");
  SceneObject& hidden = LabelChild(panel, "Hidden");
  hidden.SetActive(false);
  // This object is itself active, but it sits below an inactive parent, so the colour must not
  // reach it.
  SceneObject& underHidden = LabelChild(hidden, "UnderHidden");

  const Color red{1, 0, 0, 1};
  comp.ApplyText(panel, red);
  EXPECT_TRUE(SameColor(red, panel.GetComponent<Platform::TextLabel>()->color));
  EXPECT_TRUE(SameColor(red, shown.GetComponent<Platform::TextLabel>()->color));
  EXPECT_TRUE(SameColor(Color::Black(), hidden.GetComponent<Platform::TextLabel>()->color));
  EXPECT_TRUE(SameColor(Color::Black(), underHidden.GetComponent<Platform::TextLabel>()->color));

  // Making the inactive object the target itself changes nothing: its label keeps the black it
  // had.
  comp.ApplyText(hidden, red);
  EXPECT_TRUE(SameColor(Color::Black(), hidden.GetComponent<Platform::TextLabel>()->color))
      << "an inactive object's own label is not found by a search";
}

TEST_F(ComponentHelperTest, FontRewritesTheCurrentText) {
  Script caps;
  caps.FontSize = 18;
  caps.FontStyle = Platform::FontStyle::Bold;
  caps.Caps = true;
  Script plain;
  plain.FontSize = 12;

  SceneObject& go = Root();
  Label(go, 30, "play");
  TypoHelper().ApplyFont(go, plain);
  auto* label = go.GetComponent<Platform::TextLabel>();
  // Without Caps the text is still rewritten, its first letter raised: play becomes Play.
  EXPECT_EQ(label->Text(), "Play");
  EXPECT_EQ(label->FontSize(), 12);
  EXPECT_EQ(label->Style(), Platform::FontStyle::Normal);
  // Uses the same label pointer as before, so the second font must change the existing label
  // rather than replace it.
  TypoHelper().ApplyFont(go, caps);
  EXPECT_EQ(label->Text(), "PLAY");
  EXPECT_EQ(label->FontSize(), 18);
  EXPECT_EQ(label->Style(), Platform::FontStyle::Bold);

  SceneObject& bare = Root();
  TypoHelper().ApplyFont(bare, caps);
  ASSERT_NE(bare.GetComponent<Platform::TextLabel>(), nullptr) << "a label is added";
  // Raising the first letter has to cope with an empty text, which is what a newly added label
  // holds.
  EXPECT_EQ(bare.GetComponent<Platform::TextLabel>()->Text(), "");
}

TEST_F(ComponentHelperTest, SelectionIsTheFirstToggleThatIsOn) {
  SceneObject& a = Root("a");
  SceneObject& noToggle = Root("none");
  SceneObject& b = Root("b");
  SceneObject& c = Root("c");
  a.AddComponent<Platform::Toggle>();
  b.AddComponent<Platform::Toggle>();
  c.AddComponent<Platform::Toggle>();
  // The list order decides, and an entry without a toggle is skipped rather than ending the
  // search.
  const std::vector<Platform::Handle<SceneObject>> list = {&a, &noToggle, &b, &c};
  EXPECT_EQ(ToggleHelper::GetSelection(list), nullptr);
  // c is switched on before b, yet b is the answer, since it stands earlier in the list.
  c.GetComponent<Platform::Toggle>()->SetIsOn(true);
  b.GetComponent<Platform::Toggle>()->SetIsOn(true);
  EXPECT_EQ(ToggleHelper::GetSelection(list), &b);
  // The list still holds the handle of b after this, so the search must notice that its object is
  // gone and go on to c.
  b.Destroy();  // a destroyed entry is passed over
  EXPECT_EQ(ToggleHelper::GetSelection(list), &c);
}

}  // namespace
