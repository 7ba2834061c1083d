// A dialog loaded from a scene file, styled and translated as every dialog is on each showing, in
// every shipped theme and every shipped language, one after the other on the same objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/ThemeDataloader.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/StyleHelper.h"
#include "commons/ui/StyleProvider.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Shadow.h"
#include "platform/core/TextLabel.h"
#include "platform/media/MediaComponents.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using Commons::UI::ColorHelper;
using Commons::UI::StyleHelper;
using Platform::Color;
using Platform::Image;
using Platform::SceneObject;
using Platform::TextLabel;
using Platform::Vec2;

namespace {

::testing::AssertionResult SameColor(const Color& expected, const Color& actual) {
  // One step of an 8-bit channel is 1/255, about 0.0039, so this tolerance absorbs float rounding
  // and still tells neighbouring colours apart.
  const auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
  if (near(expected.r, actual.r) && near(expected.g, actual.g) && near(expected.b, actual.b) &&
      near(expected.a, actual.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                       << expected.a << "), got (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ", " << actual.a << ")";
}

// Builds the dialog from the fixture file on the shipped resources, with preferences in a
// temporary folder. The test then restyles and retranslates this one object tree again and again,
// so anything left over from an earlier theme or language shows up as a wrong value.
class StyledDialog : public ::testing::Test {
 protected:
  StyledDialog() : store(Platform::ResourceStore::DefaultRoot()), prefs(prefsFolder.Path()) {
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::PreferenceStore::SetCurrent, &prefs)
        .Keep(Globals::THEME);
    Platform::RegisterMediaComponents();
    // If the file cannot be opened the text stays empty, json::parse throws, and the test fails in
    // the constructor instead of running without a dialog.
    std::ifstream in(std::filesystem::path(TESSELLE_FIXTURES) / "scene" / "StyledDialog.json");
    std::stringstream text;
    text << in.rdbuf();
    dialog = &runtime.ActiveScene().AddRoot(
        Platform::SceneFile::BuildObject(nlohmann::json::parse(text.str()), "StyledDialog.json"));
  }
  SceneObject& Find(const std::string& path) {
    // Throws instead of returning null, so the test can bind references once and a renamed object
    // is reported by its path.
    SceneObject* found = runtime.ActiveScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  // The object must carry a TextLabel; the result is dereferenced without a check.
  static const TextLabel& LabelOf(const SceneObject& go) { return *go.GetComponent<TextLabel>(); }

  Platform::Runtime runtime;
  Platform::ResourceStore store;
  // Declared before prefs, which takes its path: members are built in declaration order, whatever
  // the initializer list says.
  TestSupport::TempFolder prefsFolder;
  Platform::PreferenceStore prefs;
  // Declared after the stores, so it is destroyed before them, while the objects it was given
  // pointers to still exist.
  TestSupport::ScopedGlobals globals;
  SceneObject* dialog = nullptr;
};

TEST_F(StyledDialog, EveryThemeAndLanguageGivesItsColoursSizesSpritesAndTexts) {
  auto provider = Main::InitThemeProvider();
  // The concrete type is needed for SpriteScaled, which gives the sprite expected on the raised
  // button.
  auto* styles = dynamic_cast<Commons::UI::StyleProvider*>(provider.get());
  ASSERT_NE(styles, nullptr);
  auto lang = Main::InitTranslateProvider();
  // A copy: Initialize rebuilds the list.
  const std::vector<Commons::UI::Language> languages = lang->Languages;
  // Keeps the inner loop from passing on an empty or shortened list.
  ASSERT_GE(languages.size(), 6u);
  const nlohmann::json english = Platform::RecordMapper::LoadTree("i18n/locale-en");

  const std::string root = "WinDialog style=dialog";
  // The tag is written I18N=Win_Title here, yet the text expected below is that of WIN_TITLE:
  // neither the case of the tag nor that of the key may matter.
  SceneObject& title = Find(root + "/Title I18N=Win_Title style=title");
  SceneObject& message = Find(root + "/Message i18n=loss_message style=body1");
  SceneObject& hint = Find(root + "/Hint i18n=help_1_text style=large");
  SceneObject& next = Find(root + "/NextButton style=button_raised_primary_large");
  SceneObject& nextLabel = Find(root + "/NextButton style=button_raised_primary_large/Label i18n=win_next");
  SceneObject& fab = Find(root + "/MapButton style=button_fab");
  SceneObject& icon = Find(root + "/MapButton style=button_fab/Icon style=icon");
  SceneObject& caption = Find(root + "/MapButton style=button_fab/Caption i18n=game_cards");
  // Reached by position, so reordering the children in the fixture file breaks this line.
  SceneObject& quit = dialog->Child(5).Child(0);  // under an inactive object: not found by name

  // The expected colours come straight from the theme rows and not from the provider, so a mistake
  // in the provider cannot hide in both sides of a comparison.
  for (const ThemeData& row : ThemeDataloader().Load().themes) {
    const Color text = ColorHelper::HEXToRGB(row.Text);
    const Color background = ColorHelper::HEXToRGB(row.Background);
    const Color primary = ColorHelper::HEXToRGB(row.Primary);
    // Each row's theme is stored under "default", the name passed to Apply below, so one call
    // styles the dialog in every theme.
    provider->ConfigTheme("default", provider->GetTheme(row.name));

    for (const auto& language : languages) {
      SCOPED_TRACE(row.name + " / " + language.code);
      lang->PreferredLanguage = language.code;
      lang->Initialize();
      const nlohmann::json table = Platform::RecordMapper::LoadTree("i18n/locale-" + language.code);
      // The expected text falls back to English when the language lacks the key or holds an empty
      // string for it. A key absent from both gives "", and the label is then expected to be
      // empty.
      const auto translated = [&](const char* key) {
        const std::string own = table.value(key, "");
        return own.empty() ? english.value(key, "") : own;
      };

      // The theme is applied with false and the language with true. The last checks of the loop
      // cover the hidden label: its text follows the language, while its size is 16 in every pass.
      provider->Apply(*dialog, false, 10, "default", "default");
      lang->Apply(*dialog, true, 10);

      EXPECT_EQ(dialog->Rect()->Size(), Vec2(350, 400));
      EXPECT_TRUE(SameColor(background, dialog->GetComponent<Image>()->color));

      EXPECT_EQ(LabelOf(title).FontSize(), 20);
      EXPECT_EQ(LabelOf(title).Style(), Platform::FontStyle::Bold);
      EXPECT_TRUE(SameColor(text, LabelOf(title).color));
      EXPECT_EQ(LabelOf(title).Text(), translated("WIN_TITLE"));
      EXPECT_EQ(LabelOf(message).FontSize(), 14);
      EXPECT_EQ(LabelOf(message).Text(), translated("LOSS_MESSAGE"));
      EXPECT_EQ(LabelOf(hint).FontSize(), 15);
      EXPECT_EQ(LabelOf(hint).Text(), translated("HELP_1_TEXT"));

      EXPECT_EQ(next.GetComponent<Image>()->sprite, styles->SpriteScaled("Raised", {}));
      // Two null sprites would satisfy the comparison above, so the sprite must also exist.
      EXPECT_NE(next.GetComponent<Image>()->sprite, nullptr);
      EXPECT_EQ(next.GetComponent<Image>()->type, Image::Type::Sliced);
      EXPECT_TRUE(SameColor(primary, next.GetComponent<Image>()->color));
      EXPECT_EQ(next.Rect()->Size(), Vec2(200, 54));
      // Stays at two on every pass: styling the same button again must not pile up further
      // shadows.
      EXPECT_EQ(next.GetComponents<Platform::Shadow>().size(), 2u);
      EXPECT_EQ(LabelOf(nextLabel).FontSize(), 21);
      // The label takes its colour from Inverse of the button's primary colour and the theme's
      // text colour, not the plain text colour used on the panel.
      EXPECT_TRUE(SameColor(StyleHelper::Inverse(primary, text), LabelOf(nextLabel).color));
      EXPECT_EQ(LabelOf(nextLabel).Text(), translated("WIN_NEXT"));

      // An ASSERT, because the next line dereferences the sprite; a failure here ends the whole
      // test, not just this pass.
      ASSERT_NE(fab.GetComponent<Image>()->sprite, nullptr);
      EXPECT_EQ(fab.GetComponent<Image>()->sprite->Width(), 64);
      EXPECT_EQ(fab.Rect()->Size(), Vec2(56, 56));
      EXPECT_TRUE(SameColor(background, fab.GetComponent<Image>()->color));
      EXPECT_TRUE(SameColor(text, icon.GetComponent<Image>()->color));
      EXPECT_EQ(icon.Rect()->Size(), Vec2(24, 24));
      EXPECT_EQ(caption.Rect()->Size(), Vec2(112, 28));
      // With centred pivots the caption sits right under the button: half the button's height, 28,
      // plus half the caption's, 14, makes 42.
      EXPECT_EQ(caption.LocalPosition(), Platform::Vec3(0, -42, 0));
      EXPECT_TRUE(SameColor(text, LabelOf(caption).color));
      EXPECT_EQ(LabelOf(caption).Text(), translated("GAME_CARDS"));

      EXPECT_EQ(LabelOf(quit).Text(), translated("QUIT_TITLE")) << "hidden parts are translated too";
      EXPECT_EQ(LabelOf(quit).FontSize(), 16);
    }
  }
}

}  // namespace
