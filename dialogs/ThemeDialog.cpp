/*
 * Offers the themes as a list of toggles copied from a template and puts the chosen one into
 * force. The first showing wires the buttons, finds the template and the value text, and builds
 * the list. Each copy's object is named after its theme, and SelectedAction reads that name back
 * to learn the choice. It then updates the value text, the "default" theme, Target, the stored
 * preference and Globals::THEME, which must all agree.
 */
#include "dialogs/ThemeDialog.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/ui/NameTags.h"
#include "commons/ui/ToggleHelper.h"
#include "commons/ui/TranslateUIProvider.h"
#include "dialogs/ListLayout.h"
#include "platform/core/Errors.h"
#include "platform/core/Image.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"

using Commons::SceneObjectExtensions;
using Commons::UI::NameTags;

void ThemeDialog::OnFirstShow() {
  // The member Main hides the class of the same name, hence the leading colons.
  Main = &::Main::Instance();
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "OkButton"), [this] { CloseAction(); });
  ToggleTemplate = &SceneObjectExtensions::FindChild(Object(), "ThemeTogglePrefab", true);
  ValueText = &SceneObjectExtensions::FindChild(Object(), "ThemeValueText");
  // Comes last because it dereferences both ToggleTemplate and ValueText.
  BuildToggleList();
}

void ThemeDialog::CloseAction() { Object().SetActive(false); }

std::string ThemeDialog::Label(std::string name) {
  static constexpr std::string_view word = "Theme";
  // The search resumes where the word was cut out, so "DarkThemeTheme" loses both and gives
  // "Dark". Case matters here: a "theme" in small letters stays.
  for (auto at = name.find(word); at != std::string::npos; at = name.find(word, at)) name.erase(at, word.size());
  return name;
}

// Unlike Label this keeps the word: "TesselleTheme" gives "THEME_TESSELLETHEME".
std::string ThemeDialog::Key(const std::string& name) { return "THEME_" + NameTags::Upper(name); }

// The theme's name in the player's language, or its label when it has no translation. The label
// carries the key as its tag, so a change of language retranslates it with the rest.
void ThemeDialog::ShowName(Platform::TextLabel& label, const std::string& name) {
  Platform::SceneObject& go = label.Object();
  go.SetName(NameTags::WithTag(go.Name(), "i18n=", Key(name)));
  // Set before Apply, so that this text is what remains when the key has no translation.
  label.SetText(Label(name));
  Main->Lang->Apply(go, Key(name));
}

void ThemeDialog::ShowValue(const std::string& name) {
  auto* label = ValueText->GetComponent<Platform::TextLabel>();
  if (label == nullptr) throw Platform::NotFoundError(ValueText->Name() + ": no TextLabel");
  ShowName(*label, name);
}

void ThemeDialog::BuildToggleList() {
  const std::string current = Globals::THEME;
  const std::string lowerCurrent = NameTags::Lower(current);
  const std::vector<std::string> names = Main->Theme->GetThemes();

  Platform::SceneObject& prefab = *ToggleTemplate;
  // The template is no choice itself and stays hidden; its copies are switched on one by one
  // below.
  prefab.SetActive(false);
  if (prefab.Parent() == nullptr) throw Platform::ArgumentError(prefab.Name() + ": the toggle template needs a parent");
  Platform::SceneObject& container = *prefab.Parent();

  std::vector<Platform::Handle<Platform::SceneObject>> list;
  for (const std::string& name : names) {
    const std::string lowerName = NameTags::Lower(name);
    if (lowerName.find("theme") == std::string::npos) continue;
    Platform::SceneObject& copy = Platform::SceneObject::Instantiate(prefab, container);
    // SelectedAction uses this name to look up and store the theme, so it must stay the plain
    // theme name. ShowName adds a tag to the label's object, which therefore has to be a child of
    // the copy.
    copy.SetName(name);
    auto* text = copy.GetComponentInChildren<Platform::TextLabel>(false);
    if (text != nullptr) ShowName(*text, name);
    auto* toggle = copy.GetComponent<Platform::Toggle>();
    if (toggle == nullptr) throw Platform::NotFoundError(prefab.Name() + ": no Toggle");
    // Set before the listener is added, so that ticking the current theme does not run
    // SelectedAction.
    toggle->SetIsOn(lowerCurrent == lowerName);
    toggle->AddListener([this](bool on) { SelectedAction(on); });
    copy.SetActive(true);
    list.push_back(&copy);

    const auto theme = Main->Theme->GetTheme(name);
    if (text != nullptr) text->color = theme->Text;
    for (Platform::Image* image : copy.GetComponentsInChildren<Platform::Image>(false))
      image->color = theme->Background;
    // The check mark is a text drawn in the theme's primary colour: one more hint of the theme.
    if (toggle->graphic != nullptr) {
      if (auto* mark = toggle->graphic->GetComponent<Platform::TextLabel>()) mark->color = theme->Primary;
    }
  }
  // Handed over only when complete; if a copy without a Toggle throws above, Toggles keeps its
  // former content.
  Toggles = std::move(list);
  ListLayout::Grid(container, 1, {0, 10}, 0);
  if (container.Parent() != nullptr) ListLayout::FitAboveBanner(*container.Parent());
  // Taken from the theme in force and not from the toggles, so a name shows even when none of them
  // matches.
  ShowValue(current);
}

void ThemeDialog::SelectedAction(bool /*arg*/) {
  // The argument only tells that some toggle changed, so the selection is looked up in the list;
  // with none selected, everything stays as it is.
  Platform::SceneObject* selected = Commons::UI::ToggleHelper::GetSelection(Toggles);
  if (selected == nullptr) return;
  const std::string name = selected->Name();
  ShowValue(name);
  auto& provider = *Main->Theme;
  // Must come before Apply, which styles Target with whatever "default" then stands for.
  provider.ConfigTheme("default", provider.GetTheme(name));
  if (Target != nullptr) provider.Apply(*Target, true, 10, "default", "default");
  Platform::PreferenceStore::Current().SetString(PlayerPrefsHelper::THEME, name);
  // A theme list built later in the run ticks this theme.
  Globals::THEME = name;
}
