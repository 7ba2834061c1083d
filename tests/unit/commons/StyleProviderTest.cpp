/*
 * Runs a StyleProvider over small scene trees and reads back the colours, sizes, sprites, fonts
 * and shadows that the words in the object names ask for. The fixture registers one theme and
 * eight button sprites, each test builds its tree under a live root, and a single Apply on that
 * root styles parents before their children. Some tests build a provider of their own, so that the
 * built-in defaults show through instead of the fixture's registrations. Expected values come from
 * the fixture's theme or from plain numbers, so a change to the theme's colours moves most colour
 * checks along with it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StyleTestSupport.h"
#include "commons/ui/StyleHelper.h"
#include "commons/ui/StyleProvider.h"
#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Shadow.h"

using Commons::UI::ButtonStyle;
using Commons::UI::StyleHelper;
using Commons::UI::StyleProvider;
using Commons::UI::Theme;
using Platform::Color;
using Platform::Image;
using Platform::SceneObject;
using Platform::TextLabel;
using Platform::Vec2;
using StyleTest::SameColor;

namespace {

// Channel sums chosen so that Inverse turns text white on Primary and Warning and keeps it on Accent.
Theme TestTheme() {
  // Red, green and blue add up to 0.9 for Text, 2.7 for Background, 1.1 for Primary and for
  // Warning, and 0.15 for Accent. The five colours also differ from each other and from pure white
  // and black, so a rule that picks the wrong one, or none, shows up.
  Theme t;
  t.Text = {0.3f, 0.3f, 0.3f, 1};
  t.Background = {0.95f, 0.9f, 0.85f, 1};
  t.Primary = {0.4f, 0.4f, 0.3f, 1};
  t.Warning = {0.9f, 0.1f, 0.1f, 1};
  t.Accent = {0.05f, 0.05f, 0.05f, 1};
  return t;
}
// Same value as kUntouched but another meaning: text that was inverted, against an image that no
// rule coloured.
const Color kWhite = Color::White();
const Color kUntouched = Color::White();  // images start white

// The test framework builds a new fixture for each test, so themes or a language set in one test
// do not reach the next.
class StyleProviderTest : public StyleTest::LiveTree {
 protected:
  StyleProviderTest() {
    // Takes the place of the built-in theme under the name that unknown theme names fall back to.
    // The provider gets a copy, so changing the member afterwards would not change what it
    // applies.
    provider.ConfigTheme("default", std::make_shared<Theme>(theme));
    // There is no variant for "extraextralarge" here, which is why the rows with that word expect
    // the plain Raised or FAB sprite.
    for (const char* name :
         {"RaisedSmall", "Raised", "RaisedLarge", "RaisedExtralarge", "FABSmall", "FAB", "FABLarge", "FABExtralarge"}) {
      auto style = std::make_shared<ButtonStyle>();
      // Each style gets a sprite object of its own, so comparing pointers is enough to tell which
      // style was used.
      style->Sprite = std::make_shared<Platform::Sprite>(name, nullptr, Platform::SliceBorder{});
      provider.ConfigButton(name, style);
      sprites[name] = style->Sprite;
    }
  }

  // An object with a 100 by 100 rectangle, a white image and, when asked, a label of authored size 10.
  static SceneObject& Styled(SceneObject& parent, const std::string& name, bool label) {
    SceneObject& go = parent.AddChild(name);
    // Neither 100 is a size that the button rules set, so a row shows which axis was changed:
    // {100, 36} means a new height and the width left alone.
    go.AddComponent<Platform::LayoutRect>().SetSize({100, 100});
    go.AddComponent<Image>();
    if (label) Label(go, 10);
    return go;
  }

  // Ten levels are deeper than the trees of the tests that call this, so the depth limit plays no
  // part in them.
  void StyleAll(SceneObject& root) { provider.Apply(root, true, 10, "default", "default"); }

  // The object must have a label, since the pointer is not checked.
  static int Font(const SceneObject& go) { return go.GetComponent<TextLabel>()->FontSize(); }

  Theme theme = TestTheme();
  StyleProvider provider;
  std::map<std::string, std::shared_ptr<Platform::Sprite>> sprites;
};

// Heights and widths follow from a base size times the scale word: a button is 36 high, so small
// gives 18, large 54, extralarge 72 and extraextralarge 144, while a round button of 56 gives 28
// when small and 224 at four times the size.
TEST_F(StyleProviderTest, RulesByStyleWords) {
  const Color whiteOnPrimary = kWhite;  // Inverse(Primary, Text)
  // An optional left empty means that the row makes no claim about that property. The fields are
  // positional, so a new one belongs at the end, or the rows must be changed with it.
  const struct Case {
    const char* parent;
    const char* name;
    bool label;
    std::optional<Vec2> size = {};
    std::optional<Color> image = {};
    std::optional<Color> text = {};
    std::optional<int> font = {};
    std::optional<std::string> sprite = {};  // button style whose sprite is expected; "" for none
    std::optional<Image::Type> type = {};
    // Not optional, unlike its neighbours: a row that gives no number still claims that the object
    // has no shadow.
    int shadows = 0;
    // Labels start as "play", so "PLAY" shows full capitals and "Play" a capital first letter;
    // null leaves the text unchecked.
    const char* caption = nullptr;
  } cases[] = {
      {"P", "Ok style=button_raised", true, Vec2{100, 36}, theme.Background, theme.Text, 14, "Raised",
       Image::Type::Sliced, 2, "PLAY"},
      // Typography step 14 x 1.5 = 21, then the theme step again: 31.
      {"P", "Ok style=button_raised_large_primary", true, Vec2{100, 54}, theme.Primary, whiteOnPrimary, 31,
       "RaisedLarge", Image::Type::Sliced, 2},
      {"P", "Ok style=button_raised_extraextralarge", false, Vec2{100, 144}, {}, {}, {}, "Raised", {}, 2},
      {"P", "Ok style=button_raised_extralarge", false, Vec2{100, 72}, {}, {}, {}, "RaisedExtralarge", {}, 2},
      {"P", "Ok style=button_raised_small_accent", false, Vec2{100, 18}, theme.Accent, {}, {}, "RaisedSmall", {}, 2},
      {"P", "Go style=button_fab", false, Vec2{56, 56}, theme.Background, {}, {}, "FAB", Image::Type::Simple, 2},
      {"P", "Go style=button_fab_small_warning", false, Vec2{28, 28}, theme.Warning, {}, {}, "FABSmall", {}, 2},
      {"P", "Go style=button_fab_extraextralarge", false, Vec2{224, 224}, {}, {}, {}, "FAB", {}, 2},
      // A flat button with its own label keeps its image; without one the image is hidden.
      {"P", "Flat style=button", true, Vec2{100, 36}, kUntouched, theme.Text, 14, {}, {}, 0, "PLAY"},
      {"P", "Flat style=button_accent", false, Vec2{100, 36}, Color::Clear(), {}, {}, {}, {}, 0},
      {"P", "Icon style=icon", false, Vec2{24, 24}, theme.Text},
      {"P", "Icon style=icon_primary_small", false, Vec2{12, 12}, theme.Primary},
      {"B style=button_raised_primary", "Icon style=icon_large", false, Vec2{24, 24}, whiteOnPrimary},
      {"B style=button_fab_large", "Icon style=icon", false, Vec2{24, 24}, theme.Text},
      {"B style=button_fab_large", "Icon style=icon_small", false, Vec2{12, 12}, theme.Text},
      {"B style=button_raised_small", "Icon style=icon", false, Vec2{12, 12}, theme.Text},
      {"B style=button_raised_extralarge", "Icon style=icon", false, Vec2{48, 48}, theme.Text},
      {"P", "Title style=title", true, Vec2{100, 100}, kUntouched, theme.Text, 20, {}, {}, 0, "Play"},
      {"Bar style=toolbar", "Title style=title", true, {}, {}, whiteOnPrimary, 20},
      {"Bar style=toolbar_warning", "Title style=headline", true, {}, {}, kWhite, 24},
      {"P", "Body style=body1_primary", true, {}, {}, theme.Primary, 14},
      {"P", "Body style=body", true, {}, {}, theme.Text, 14},
      {"P", "Body style=body2", true, {}, {}, theme.Text, 15},
      {"P", "Big style=display1_large", true, {}, {}, theme.Text, 51},
      {"P", "Note style=content", true, {}, {}, theme.Text, 10},
      {"P", "Bg style=background", false, Vec2{100, 100}, theme.Background},
      {"P", "Row style=list-item", false, Vec2{100, 48}, theme.Background},
      {"P", "Line style=divider", false, Vec2{100, 1}, theme.Text},
      {"P", "Face style=avatar", false, Vec2{40, 40}, kUntouched},
      {"P", "Bar style=toolbar", true, Vec2{100, 64}, theme.Primary, whiteOnPrimary, 10},
      {"P", "Box style=dialog", false, Vec2{350, 100}, theme.Background},
      {"P", "Label style=large", true, {}, {}, Color::Black(), 15},
      {"P", "Label style=extralarge_bogus", true, {}, {}, Color::Black(), 20},
      // Inside a button: the button style, scaled by the parent's "large" or "small" only; the
      // button, styled first, has coloured the label.
      {"B style=button_large", "Label", true, {}, {}, theme.Text, 21, {}, {}, 0, "PLAY"},
      {"B style=button_small", "Label style=large", true, {}, {}, theme.Text, 7},
      {"B style=button_extralarge", "Label", true, {}, {}, theme.Text, 14},
      {"B style=button_extralarge", "Label style=large", true, {}, {}, theme.Text, 21},
      {"B style=button", "Label style=body2", true, {}, {}, theme.Text, 15, {}, {}, 0, "PLAY"},
      {"P", "Nothing style=", true, Vec2{100, 100}, kUntouched, Color::Black(), 10},
      {"P", "Wide style=extralarge", false, Vec2{100, 100}, kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parent) + " / " + c.name);
    // Every row adds another root to the same scene. Earlier ones stay there, but Apply only gets
    // the new one.
    SceneObject& root = Root("Root");
    // The parent has no components, only words in its name, yet those words still decide how the
    // child is coloured and scaled.
    SceneObject& parent = root.AddChild(c.parent);
    SceneObject& go = Styled(parent, c.name, c.label);
    StyleAll(root);

    if (c.size) {
      EXPECT_EQ(go.Rect()->Size(), *c.size);
    }
    if (c.image) {
      EXPECT_TRUE(SameColor(*c.image, go.GetComponent<Image>()->color));
    }
    if (c.text) {
      EXPECT_TRUE(SameColor(*c.text, go.GetComponent<TextLabel>()->color));
    }
    if (c.font) {
      EXPECT_EQ(Font(go), *c.font);
    }
    if (c.sprite) {
      // Using at makes a misspelt name in a row throw; the index operator would insert a null
      // pointer and compare with that.
      EXPECT_EQ(go.GetComponent<Image>()->sprite, c.sprite->empty() ? nullptr : sprites.at(*c.sprite));
    }
    if (c.type) {
      EXPECT_EQ(go.GetComponent<Image>()->type, *c.type);
    }
    // An exact count, so a shadow too many fails as well as one too few.
    EXPECT_EQ(go.GetComponents<Platform::Shadow>().size(), static_cast<std::size_t>(c.shadows));
    if (c.caption) {
      EXPECT_EQ(go.GetComponent<TextLabel>()->Text(), c.caption);
    }
  }
}

// The order of the words does not matter and the larger size wins: small with large gives 1.5,
// extralarge with small gives 2. Words must match exactly, so "Large" counts for nothing. The
// largest word scales by 4 but has no variant name of its own, hence plain "Raised".
TEST_F(StyleProviderTest, ScaleAndVariantNames) {
  const struct {
    std::vector<std::string> words;
    float scale;
    const char* name;
  } cases[] = {
      {{"extraextralarge"}, 4, "Raised"},        {{"extralarge", "small"}, 2, "RaisedExtralarge"},
      {{"small", "large"}, 1.5f, "RaisedLarge"}, {{"small"}, 0.5f, "RaisedSmall"},
      {{"Large", "", "big"}, 1, "Raised"},
  };
  for (const auto& c : cases) {
    // Comparing floats for equality works here because 4, 2, 1.5, 1 and 0.5 are all exact in
    // binary.
    EXPECT_EQ(StyleProvider::BuildScale(c.words), c.scale) << c.name;
    EXPECT_EQ(StyleProvider::BuildScaleName("Raised", c.words), c.name);
  }
  // An unregistered button style gives a null sprite, not an exception.
  EXPECT_EQ(provider.SpriteScaled("Nope", {}), nullptr);
}

TEST_F(StyleProviderTest, RoundButtonCaptionSitsBelowIt) {
  SceneObject& root = Root();
  SceneObject& fab = Styled(root, "Go style=button_fab", false);
  SceneObject& caption = fab.AddChild("Caption");
  // Label adds only the text component, and this test needs a rectangle to measure.
  caption.AddComponent<Platform::LayoutRect>();
  Label(caption, 10);
  StyleAll(root);
  // For a button of 56 by 56 the caption is twice as wide and half as high: 112 by 28.
  EXPECT_EQ(caption.Rect()->Size(), Vec2(112, 28));
  // Half the button's height plus half the caption's is 28 + 14 = 42, so the caption's top edge
  // touches the button's bottom edge.
  EXPECT_EQ(caption.LocalPosition(), Platform::Vec3(0, -42, 0));
  EXPECT_EQ(caption.GetComponent<TextLabel>()->Alignment(), Platform::TextAlignment::UpperCenter);
  EXPECT_TRUE(SameColor(theme.Text, caption.GetComponent<TextLabel>()->color));
}

TEST_F(StyleProviderTest, DisabledDimsTheSubtreeUntilADescendantIsStyledAgain) {
  SceneObject& root = Root();
  SceneObject& panel = Styled(root, "Panel style=disabled", false);
  SceneObject& plain = LabelChild(panel, "Plain");
  // A colour that is in no theme, to show that dimming a label keeps its red, green and blue and
  // lowers only alpha.
  plain.GetComponent<TextLabel>()->color = {0.2f, 0.4f, 0.6f, 1};
  // Dimmed along with the panel first, then styled when the walk reaches it, which is why it ends
  // up opaque.
  SceneObject& body = LabelChild(panel, "Body style=body1");
  SceneObject& ok = Styled(panel, "Ok", false);
  ok.AddComponent<Platform::Button>();
  SceneObject& hidden = Styled(panel, "Hidden", false);
  hidden.AddComponent<Platform::Button>();
  // Set before the pass: the search for parts to dim skips inactive objects, although the walk
  // itself visits them.
  hidden.SetActive(false);

  StyleAll(root);
  // Images lose their own colour to the theme's background at alpha 0.9; labels do not, as the
  // check on the plain label shows.
  const Color dim{theme.Background.r, theme.Background.g, theme.Background.b, 0.9f};
  EXPECT_TRUE(SameColor(dim, panel.GetComponent<Image>()->color));
  EXPECT_TRUE(SameColor(dim, ok.GetComponent<Image>()->color));
  EXPECT_TRUE(SameColor({0.2f, 0.4f, 0.6f, 0.9f}, plain.GetComponent<TextLabel>()->color));
  EXPECT_TRUE(SameColor(theme.Text, body.GetComponent<TextLabel>()->color)) << "full alpha again on its own turn";
  EXPECT_FALSE(ok.GetComponent<Platform::Button>()->interactable);
  EXPECT_TRUE(hidden.GetComponent<Platform::Button>()->interactable) << "inactive parts are not searched";
  EXPECT_TRUE(SameColor(kUntouched, hidden.GetComponent<Image>()->color));
}

TEST_F(StyleProviderTest, WalkStopsAtItsDepthAndVisitsInactiveChildren) {
  // A chain Root > L1 > ... > L10, every label "large": 10 becomes 15 where it is styled.
  SceneObject& root = Root("L0 style=large");
  Label(root, 10);
  // The index equals the number of levels below the root, with the root itself at 0.
  std::vector<SceneObject*> chain = {&root};
  for (int i = 1; i <= 10; ++i) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "L" + std::to_string(i) + ...
    std::string name = "L";
    name += std::to_string(i);
    name += " style=large";
    chain.push_back(&LabelChild(*chain.back(), name));
  }
  // Everything below it becomes inactive in the hierarchy too, so the check nine levels down also
  // proves that the walk goes on through an inactive parent.
  chain[3]->SetActive(false);

  // The root counts as the first of the ten levels, so the last one reached is nine below it.
  provider.Apply(root, false, 10, "default", "default");
  EXPECT_EQ(Font(*chain[9]), 15) << "nine levels below the root";
  EXPECT_EQ(Font(*chain[10]), 10) << "ten levels below is out of reach";
  EXPECT_EQ(Font(*chain[3]), 15) << "inactive objects are styled, includeInactive or not";

  SceneObject& single = Root("S style=large");
  Label(single, 10);
  SceneObject& child = LabelChild(single, "C style=large");
  // A depth of zero or less styles nothing, not even the object passed in, and raises no error.
  provider.Apply(single, true, 0, "default", "default");
  provider.Apply(single, true, -3, "default", "default");
  EXPECT_EQ(Font(single), 10);
  // One level is the object alone, so its child keeps size 10.
  provider.Apply(single, true, 1, "default", "default");
  EXPECT_EQ(Font(single), 15);
  EXPECT_EQ(Font(child), 10);
}

TEST_F(StyleProviderTest, ThemeTagsSelectLowerCaseNamesForTheirSubtree) {
  // Only Background is set, since it is the only colour the checks below read.
  Theme dark;
  dark.Background = {0.1f, 0.1f, 0.1f, 1};
  Theme other;
  other.Background = {0.5f, 0.0f, 0.5f, 1};
  provider.ConfigTheme("dark", std::make_shared<Theme>(dark));
  provider.ConfigTheme("Other", std::make_shared<Theme>(other));

  SceneObject& root = Root();
  // Both the tag and its value are matched in lower case, so "Theme=Dark" finds the theme
  // registered as "dark".
  SceneObject& panel = Styled(root, "Panel Theme=Dark style=background", false);
  SceneObject& inner = Styled(panel, "Inner style=background", false);
  // Carries no style word itself; it only changes the theme for what lies below.
  SceneObject& switched = Styled(inner, "Switched theme=Other", false);
  SceneObject& deep = Styled(switched, "Deep style=background", false);
  SceneObject& sibling = Styled(root, "Sibling style=background", false);

  StyleAll(root);
  EXPECT_TRUE(SameColor(dark.Background, panel.GetComponent<Image>()->color));
  EXPECT_TRUE(SameColor(dark.Background, inner.GetComponent<Image>()->color));
  // The fallback is the default theme and not the dark one in force around it, so an unknown name
  // still ends the outer theme.
  EXPECT_TRUE(SameColor(theme.Background, deep.GetComponent<Image>()->color))
      << "\"other\" is not registered (only \"Other\"), so the default applies";
  // The sibling comes after the whole dark subtree in the walk, so this fails if a theme leaks out
  // of its branch.
  EXPECT_TRUE(SameColor(theme.Background, sibling.GetComponent<Image>()->color));
}

TEST_F(StyleProviderTest, TypoTagSelectsTheDefaultTypography) {
  SceneObject& root = Root("Root typo=Whatever");
  SceneObject& title = Styled(root, "T style=title", true);
  // The tag's value is not registered either, yet nothing throws: with a typo tag present the
  // default typography is used and the name passed in is not looked up.
  EXPECT_NO_THROW(provider.Apply(root, true, 10, "default", "missing"));
  EXPECT_EQ(Font(title), 20);

  SceneObject& untagged = Root("Plain");
  Styled(untagged, "T style=title", true);
  // Without the tag the name passed in counts, and an unknown one is an error, whereas an unknown
  // theme name falls back.
  EXPECT_THROW(provider.Apply(untagged, true, 10, "default", "missing"), Platform::NotFoundError);
  SceneObject& noLabels = Root("Plain");
  Styled(noLabels, "Box style=background", false);
  EXPECT_NO_THROW(provider.Apply(noLabels, true, 10, "default", "missing")) << "only labels need a typography";
}

// Scaling must start from the authored or typography size and not from the current one. Otherwise
// a label of 10 with "large" would be 15 after the first pass and about 22 after the second.
TEST_F(StyleProviderTest, RepeatedPassesGiveTheSizesOfTheFirst) {
  SceneObject& root = Root();
  std::vector<SceneObject*> labels;
  labels.push_back(&LabelChild(root, "Big style=large"));
  labels.push_back(&LabelChild(root, "Tiny style=small"));
  labels.push_back(&Styled(root, "Ok style=button_raised_large", true));
  SceneObject& fab = Styled(root, "Go style=button_fab_extralarge", false);
  labels.push_back(&LabelChild(fab, "Caption style=large"));
  SceneObject& button = Styled(root, "B style=button_large", false);
  labels.push_back(&LabelChild(button, "Label"));
  labels.push_back(&LabelChild(root, "Head style=headline_extraextralarge"));

  // Reads the labels anew at each call, so the same lambda serves before and after further passes.
  auto sizes = [&] {
    std::vector<int> out;
    for (SceneObject* go : labels) out.push_back(Font(*go));
    return out;
  };
  StyleAll(root);
  const std::vector<int> first = sizes();
  // In order: 10 x 1.5 = 15; 10 x 0.5 = 5; 14 x 1.5 = 21 and again x 1.5 = 31.5, cut to 31; 14 x
  // 1.5 = 21 from the caption's own "large", with the round button's extralarge ignored; 14 x 1.5
  // = 21 from the parent's "large"; 24 x 4 = 96.
  EXPECT_EQ(first, (std::vector<int>{15, 5, 31, 21, 21, 96}));
  StyleAll(root);
  EXPECT_EQ(sizes(), first) << "second pass";
  for (int pass = 3; pass <= 10; ++pass) StyleAll(root);
  EXPECT_EQ(sizes(), first) << "tenth pass";
  // This is the raised button. Shadows must not pile up: adding two in each pass would leave
  // twenty.
  EXPECT_EQ(labels[2]->GetComponents<Platform::Shadow>().size(), 2u);
}

TEST_F(StyleProviderTest, BuiltInThemeMakesPrimaryRaisedButtonsBlueWithBlackText) {
  // Bypasses the fixture's provider, whose default theme and button styles would hide the built-in
  // ones.
  StyleProvider fresh;
  SceneObject& root = Root();
  SceneObject& ok = Styled(root, "Ok style=button_raised_primary", true);
  fresh.Apply(root, true, 10, "default", "default");
  EXPECT_TRUE(SameColor({0, 0, 1, 1}, ok.GetComponent<Image>()->color));
  EXPECT_TRUE(SameColor(Color::Black(), ok.GetComponent<TextLabel>()->color));
  EXPECT_EQ(ok.GetComponent<Image>()->sprite, nullptr) << "no button styles registered: no sprite, no error";
}

TEST_F(StyleProviderTest, ButtonCapitalsFollowTheLanguageOnScreen) {
  SceneObject& root = Root();
  TextLabel& caption = Label(Styled(root, "B style=button_raised", false).AddChild("Label"), 10, "geri al");
  StyleAll(root);
  EXPECT_EQ(caption.Text(), "GERI AL") << "no language: the common capitals";
  // The first pass overwrote the text with capitals. Starting again from "GERI AL" would prove
  // nothing, because the small i that Turkish capitalises differently is gone.
  caption.SetText("geri al");
  // Changes no label by itself; the next pass applies it.
  provider.SetLanguage("tr");
  StyleAll(root);
  EXPECT_EQ(caption.Text(), "GERİ AL");
}

TEST_F(StyleProviderTest, Registries) {
  StyleProvider fresh;
  EXPECT_EQ(fresh.GetThemes(), std::vector<std::string>{"default"});
  // Compares pointers: a new provider hands out the shared default object itself, not a copy.
  EXPECT_EQ(fresh.GetTheme("default"), StyleProvider::defaultTheme());
  EXPECT_TRUE(SameColor({1, 1, 0, 1}, fresh.GetTheme("default")->Accent));
  EXPECT_EQ(fresh.GetTypo("default")->title->FontSize, 20);
  EXPECT_TRUE(fresh.GetTypo("default")->button->Caps);

  // A typography with nothing filled in is refused under the default name, yet accepted under
  // another one a few lines below.
  EXPECT_THROW(fresh.ConfigTypo("default", std::make_shared<Commons::UI::Typography>()), Platform::ArgumentError);
  EXPECT_EQ(fresh.GetTypo("default"), StyleProvider::defaultTypo()) << "a refused typography changes nothing";
  EXPECT_THROW(fresh.GetTypo("Default"), Platform::NotFoundError) << "names are exact";
  fresh.ConfigTypo("Compact", std::make_shared<Commons::UI::Typography>());
  EXPECT_NE(fresh.GetTypo("Compact"), nullptr);

  auto dark = std::make_shared<Theme>();
  fresh.ConfigTheme("DarkTheme", dark);
  fresh.ConfigTheme("LightTheme", std::make_shared<Theme>());
  // Themes fall back to the default for an unknown name, where GetTypo throws.
  EXPECT_EQ(fresh.GetTheme("unknown"), StyleProvider::defaultTheme());
  fresh.ConfigTheme("default", fresh.GetTheme("DarkTheme"));
  EXPECT_EQ(fresh.GetTheme("default"), dark) << "one object under both names";
  // Puts a new object under this name only; "default" keeps pointing at the earlier one.
  fresh.ConfigTheme("DarkTheme", std::make_shared<Theme>());
  EXPECT_EQ(fresh.GetThemes(), (std::vector<std::string>{"default", "DarkTheme", "LightTheme"}))
      << "replacing keeps the first place";
  // The fallback follows whatever is registered as "default" at the time of the call, here the
  // replaced dark theme and no longer the built-in one.
  EXPECT_EQ(fresh.GetTheme("unknown"), dark);
}

}  // namespace
