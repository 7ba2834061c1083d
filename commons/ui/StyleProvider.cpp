/*
 * Styles an object tree from words in the object names. Apply walks from parent to children,
 * passing the theme and typography names down, and runs ApplyTypo and then ApplyTheme on each
 * object it visits. Both read the words through StyleHelper, look up shared entries in the
 * registries and leave the component changes to the two helpers. The constructor registers the
 * "default" entries that the theme fallback relies on. The language must be set before Apply to
 * affect the text styles of that pass.
 */
#include "commons/ui/StyleProvider.h"

#include "commons/ui/ActiveSearch.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/NameTags.h"
#include "commons/ui/StyleHelper.h"
#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"

namespace Commons::UI {

using Platform::Color;
using Platform::SceneObject;
using Words = std::vector<std::string>;

namespace {
const std::string kStylePrefix = "style=";
const std::string kDefault = "default";
const Color kShadow{0, 0, 0, 0.4f};

bool Has(const Words& words, std::string_view word) { return StyleHelper::Has(words, word); }

std::shared_ptr<Script> MakeScript(int size, Platform::FontStyle style, bool caps, double contrast) {
  auto script = std::make_shared<Script>();
  script->FontSize = size;
  script->FontStyle = style;
  script->Caps = caps;
  script->ContrastRatio = contrast;
  return script;
}

// The entry, or body1 in its place when it is null.
const Script& OrBody1(const std::shared_ptr<Script>& entry, const Typography& typo) {
  // The reference points into a script owned by the typography, so the caller must keep that alive
  // while using it.
  if (entry) return *entry;
  if (typo.body1) return *typo.body1;
  throw Platform::NotFoundError("The typography has neither the chosen text style nor body1");
}
}  // namespace

// Built on first use. Editing this object affects every provider that still has it registered,
// while ConfigTheme("default", ...) swaps the entry of one provider.
const std::shared_ptr<Theme>& StyleProvider::defaultTheme() {
  static const std::shared_ptr<Theme> theme = [] {
    auto t = std::make_shared<Theme>();
    t->Text = ColorHelper::HEXToRGB("000000");
    t->Background = ColorHelper::HEXToRGB("FFFFFF");
    t->Primary = ColorHelper::HEXToRGB("0000FF");
    t->Accent = ColorHelper::HEXToRGB("FFFF00");
    t->Warning = ColorHelper::HEXToRGB("FF0000");
    return t;
  }();
  return theme;
}

const std::shared_ptr<Typography>& StyleProvider::defaultTypo() {
  using Platform::FontStyle;
  static const std::shared_ptr<Typography> typography = [] {
    auto t = std::make_shared<Typography>();
    t->display1 = MakeScript(34, FontStyle::Normal, false, 0.87);
    t->headline = MakeScript(24, FontStyle::Normal, false, 0.87);
    t->title = MakeScript(20, FontStyle::Bold, false, 0.87);
    t->subhead = MakeScript(16, FontStyle::Normal, false, 0.87);
    t->body1 = MakeScript(14, FontStyle::Normal, false, 0.87);
    t->body2 = MakeScript(15, FontStyle::Bold, false, 0.87);
    t->button = MakeScript(14, FontStyle::Normal, true, 1.0);
    t->caption = MakeScript(12, FontStyle::Normal, true, 1.0);
    return t;
  }();
  return typography;
}

// GetTheme falls back on the "default" theme, so it has to exist before the first lookup.
StyleProvider::StyleProvider() {
  typos.Set(kDefault, defaultTypo());
  themes.Set(kDefault, defaultTheme());
}

void StyleProvider::ConfigTheme(const std::string& name, std::shared_ptr<Theme> theme) {
  // Null is refused because ApplyTheme dereferences whatever GetTheme returns.
  if (!theme) throw Platform::ArgumentError("Theme \"" + name + "\" is null");
  themes.Set(name, std::move(theme));
}

std::shared_ptr<Theme> StyleProvider::GetTheme(const std::string& name) const {
  if (const auto* found = themes.Find(name)) return *found;
  return themes.At(kDefault);
}

std::vector<std::string> StyleProvider::GetThemes() const { return themes.Keys(); }

void StyleProvider::ConfigTypo(const std::string& name, std::shared_ptr<Typography> typography) {
  // Checked before the null test, so a taken name is reported as such even when the typography is
  // null.
  if (typos.Contains(name)) throw Platform::ArgumentError("A typography named \"" + name + "\" is already registered");
  if (!typography) throw Platform::ArgumentError("Typography \"" + name + "\" is null");
  typos.Set(name, std::move(typography));
}

std::shared_ptr<Typography> StyleProvider::GetTypo(const std::string& name) const {
  if (const auto* found = typos.Find(name)) return *found;
  throw Platform::NotFoundError("No typography named \"" + name + "\"");
}

void StyleProvider::ConfigButton(const std::string& name, std::shared_ptr<ButtonStyle> button) {
  // A null style is accepted here; SpriteScaled checks for it.
  buttons.Set(name, std::move(button));
}

void StyleProvider::Apply(SceneObject& go, bool includeInactive, int depth, const std::string& themeName,
                          const std::string& typoName) {
  if (depth <= 0) return;
  const std::string name = NameTags::Lower(go.Name());
  // A tag in the name replaces the inherited theme for this object and is handed on to its
  // children. An unregistered name ends up at "default" through GetTheme.
  const std::string themeHere = NameTags::Value(name, "theme=").value_or(themeName);
  const std::string typoHere = name.find("typo=") != std::string::npos ? kDefault : typoName;

  // ApplyTypo has to come first: it resets the font size to the authored one, which would undo the
  // scaling ApplyTheme gives a label on a button object. Children follow their parent, so their
  // own words can override colours the parent's step gave its subtree.
  ApplyTypo(go, typoHere);
  ApplyTheme(go, themeHere);

  // Inactive children are styled too; the count is read each time since styling may add objects.
  for (std::size_t i = 0; i < go.ChildCount(); ++i) {
    SceneObject& child = go.Child(i);
    if (!child.IsDestroyed()) Apply(child, includeInactive, depth - 1, themeHere, typoHere);
  }
}

// Restores the authored size, applies the text style for a button parent, then the label's own,
// and scales last. An object without a label returns before GetTypo, so an unknown typography name
// throws only where there is a label to style.
void StyleProvider::ApplyTypo(SceneObject& go, const std::string& typoName) {
  auto* label = go.GetComponent<Platform::TextLabel>();
  if (!label) return;
  // Holding the pointer here keeps the scripts alive for the references OrBody1 returns.
  const std::shared_ptr<Typography> t = GetTypo(typoName);

  // Scale from the authored size, not from what an earlier pass left.
  label->SetFontSize(label->AuthoredFontSize());

  const Words parent = StyleHelper::GetTagsFromName(go.Parent(), kStylePrefix);
  if (Has(parent, "button")) typo.ApplyFont(go, OrBody1(t->button, *t), language);

  const Words own = StyleHelper::GetTagsFromName(&go, kStylePrefix);
  // A parent's "large" or "small" beats the label's own size words: "button_large" above
  // "title_small" gives 1.5. "extralarge" is a different word, so a parent with just that leaves
  // the choice to the label.
  const float scale = Has(parent, "large") || Has(parent, "small") ? BuildScale(parent) : BuildScale(own);

  // Stays null when no word names a text style. Otherwise it points at the entry of the first
  // match below, which may itself be null; OrBody1 deals with that.
  const std::shared_ptr<Script>* chosen = nullptr;
  if (Has(own, "button"))
    chosen = &t->button;
  else if (Has(own, "title"))
    chosen = &t->title;
  else if (Has(own, "display1"))
    chosen = &t->display1;
  else if (Has(own, "headline"))
    chosen = &t->headline;
  else if (Has(own, "body") || Has(own, "body1"))
    chosen = &t->body1;
  else if (Has(own, "body2"))
    chosen = &t->body2;
  if (chosen) typo.ApplyFont(go, OrBody1(*chosen, *t), language);

  // Multiplies the size the label has by now, so it must follow the ApplyFont calls.
  comp.ApplyTextSize(go, scale);
}

// The blocks are independent and run in order, so an object with several words passes through
// several of them and a later block overwrites the colour or size set by an earlier one.
void StyleProvider::ApplyTheme(SceneObject& go, const std::string& themeName) {
  const Words words = StyleHelper::GetTagsFromName(&go, kStylePrefix);
  const std::shared_ptr<Theme> th = GetTheme(themeName);
  const auto [flat, filled] = StyleHelper::BuildIntentionColors(words, *th);
  const float s = BuildScale(words);

  if (Has(words, "button")) {
    comp.ApplyTextSize(go, s);
    if (Has(words, "raised")) {
      // The size word is part of the key: "raised_large" looks up "RaisedLarge". With no such
      // style the image gets a null sprite.
      comp.ApplySpriteRound(go, SpriteScaled("Raised", words));
      comp.ApplyBackgroundColor(go, filled.Background);
      comp.ApplyRaised(go, kShadow);
      // The width is kept; the height is 36 times the scale, 54 for "large".
      comp.ApplySize(go, -1, 36 * s);
      comp.ApplyText(go, filled.Text);
    } else if (Has(words, "fab")) {
      comp.ApplySpriteCircle(go, SpriteScaled("FAB", words));
      comp.ApplyBackgroundColor(go, filled.Background);
      comp.ApplyRaised(go, kShadow);
      const float w = 56 * s;
      comp.ApplySize(go, w, w);
      comp.ApplyText(go, filled.Text);
      // The caption sits under the round button.
      if (auto* caption = ActiveSearch::First<Platform::TextLabel>(go)) {
        // For "large", w is 56 * 1.5 = 84, so the caption is 168 by 42 and its y is -63. With
        // centred pivots its top edge then meets the button's lower edge: -63 + 21 = -42.
        comp.ApplySize(caption->Object(), 2 * w, 0.5f * w);
        caption->Object().SetLocalPosition({0, -0.75f * w, 0});
        caption->SetAlignment(Platform::TextAlignment::UpperCenter);
      }
    } else {
      comp.ApplySpriteNone(go);
      comp.ApplySize(go, -1, 36 * s);
      comp.ApplyText(go, flat.Text);
    }
  }

  if (Has(words, "icon")) {
    // An icon on a raised or fab parent takes the text colour of the parent's filled surface, so
    // it matches the parent's label rather than its own words.
    const Words p = StyleHelper::GetTagsFromName(go.Parent(), kStylePrefix);
    Color color = flat.Text;
    float size = 24 * s;
    if (Has(p, "raised") || Has(p, "fab")) {
      color = StyleHelper::BuildIntentionColors(p, *th)[1].Text;
      // The icon's own scale counts under a "large" parent, otherwise the parent's does: a plain
      // icon is 24 on "fab_large" and 12 on "fab_small".
      size = Has(p, "large") ? 24 * s : 24 * BuildScale(p);
    }
    comp.ApplyIcon(go, color);
    comp.ApplySize(go, size, size);
  }

  // The colour does not depend on which word matched, so the first match is enough.
  for (const char* text : {"content", "headline", "title", "display1", "body1", "body2", "body"}) {
    if (!Has(words, text)) continue;
    const Words p = StyleHelper::GetTagsFromName(go.Parent(), kStylePrefix);
    comp.ApplyText(go, Has(p, "toolbar") ? StyleHelper::BuildIntentionColors(p, *th)[1].Text : flat.Text);
    break;
  }

  // Comes after the button, icon and text blocks because they set colours again and would undo the
  // dimming.
  if (Has(words, "disabled")) {
    const Color dim{th->Background.r, th->Background.g, th->Background.b, 0.9f};
    for (auto* image : ActiveSearch::All<Platform::Image>(go)) image->color = dim;
    for (auto* label : ActiveSearch::All<Platform::TextLabel>(go)) label->color.a = 0.9f;
    for (auto* button : ActiveSearch::All<Platform::Button>(go)) button->interactable = false;
  }

  // Runs after the dimming, so an object with both words ends with the theme's own background
  // alpha on its image, not 0.9.
  if (Has(words, "background")) comp.ApplyBackgroundColor(go, th->Background);
  if (Has(words, "list-item")) {
    comp.ApplyBackgroundColor(go, th->Background);
    comp.ApplySize(go, -1, 48);
  }
  if (Has(words, "divider")) {
    comp.ApplyBackgroundColor(go, th->Text);
    comp.ApplySize(go, -1, 1);
  }
  if (Has(words, "avatar")) comp.ApplySize(go, 40, 40);
  if (Has(words, "toolbar")) {
    comp.ApplyBackgroundColor(go, th->Primary);
    comp.ApplySize(go, -1, 64);
    comp.ApplyText(go, filled.Text);
  }
  if (Has(words, "dialog")) {
    comp.ApplySize(go, 350, -1);
    comp.ApplyBackgroundColor(go, th->Background);
  }
}

float StyleProvider::BuildScale(const Words& tags) {
  // Whole words are compared, so "extralarge" does not count as "large"; the order matters when a
  // name carries several size words.
  if (Has(tags, "extraextralarge")) return 4;
  if (Has(tags, "extralarge")) return 2;
  if (Has(tags, "large")) return 1.5f;
  if (Has(tags, "small")) return 0.5f;
  return 1;
}

std::string StyleProvider::BuildScaleName(const std::string& prefix, const Words& tags) {
  if (Has(tags, "extralarge")) return prefix + "Extralarge";
  if (Has(tags, "large")) return prefix + "Large";
  if (Has(tags, "small")) return prefix + "Small";
  return prefix;
}

std::shared_ptr<Platform::Sprite> StyleProvider::SpriteScaled(const std::string& preffix, const Words& tags) const {
  // There is no step back from a scaled name to the plain one: without "FABSmall" the result is
  // null even if "FAB" is registered.
  const auto* style = buttons.Find(BuildScaleName(preffix, tags));
  return style && *style ? (*style)->Sprite : nullptr;
}

}  // namespace Commons::UI
