#include "dialogs/LanguageDialog.h"

#include "app/Main.h"
#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/ui/NameTags.h"
#include "commons/ui/ToggleHelper.h"
#include "commons/ui/TranslateUIProvider.h"
#include "dialogs/ListLayout.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"

using Commons::SceneObjectExtensions;
using Commons::UI::NameTags;

void LanguageDialog::OnFirstShow() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton"), [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "OkButton"), [this] { CloseAction(); });
  LanguageToggleTemplate = &SceneObjectExtensions::FindChild(Object(), "LanguageTogglePrefab", true);
  ValueText = &SceneObjectExtensions::FindChild(Object(), "LanguageValueText");
  BuildLanguageList();
}

void LanguageDialog::CloseAction() { Object().SetActive(false); }

// A code without an entry in the list (a device language we have no texts for) shows the code
// itself, so the label is never left stale.
void LanguageDialog::ShowValue(std::string_view code) {
  auto* label = ValueText->GetComponent<Platform::TextLabel>();
  if (label == nullptr) throw Platform::NotFoundError(ValueText->Name() + ": no TextLabel");
  auto entry = Translate->Language(code);
  label->SetText(entry ? entry->label : std::string(code));
}

void LanguageDialog::BuildLanguageList() {
  if (Translate == nullptr) throw Platform::ArgumentError("LanguageDialog: Translate is not set");
  const std::string current = Translate->PreferredLanguage;
  ShowValue(current);

  Platform::SceneObject& prefab = *LanguageToggleTemplate;
  prefab.SetActive(false);
  if (prefab.Parent() == nullptr) throw Platform::ArgumentError(prefab.Name() + ": the toggle template needs a parent");
  Platform::SceneObject& container = *prefab.Parent();

  LanguageToggles.clear();
  const std::string lowerCurrent = NameTags::Lower(current);
  for (const auto& language : Translate->Languages) {
    Platform::SceneObject& copy = Platform::SceneObject::Instantiate(prefab, container);
    copy.SetName(language.code);
    if (auto* label = copy.GetComponentInChildren<Platform::TextLabel>(false)) label->SetText(language.label);
    auto* toggle = copy.GetComponent<Platform::Toggle>();
    if (toggle == nullptr) throw Platform::NotFoundError(prefab.Name() + ": no Toggle");
    toggle->SetIsOn(lowerCurrent == NameTags::Lower(language.code));
    toggle->AddListener([this](bool on) { SelectedAction(on); });
    copy.SetActive(true);
    LanguageToggles.push_back(&copy);
  }
  ListLayout::Grid(container, 2, {10, 8}, 0);
  if (container.Parent() != nullptr) ListLayout::FitAboveBanner(*container.Parent());
  // The copies came after this showing's styling pass; without this they would wear the
  // template's colours until the chooser is shown again.
  for (const auto& toggle : LanguageToggles) Main::Instance().Theme->Apply(*toggle, false, 10, "default", "default");
}

void LanguageDialog::SelectedAction(bool /*arg*/) {
  Platform::SceneObject* selected = Commons::UI::ToggleHelper::GetSelection(LanguageToggles);
  if (selected == nullptr) return;
  const std::string code = selected->Name();
  // One choice reports several toggle changes; the language is switched once.
  const std::string previous = Translate->PreferredLanguage;
  if (NameTags::Lower(code) == NameTags::Lower(previous)) return;
  Translate->PreferredLanguage = code;
  Translate->Initialize();
  if (!Translate->HasTexts(code)) {
    // No usable file for it: the switch is all or nothing, so the language, the texts, the toggles
    // and the stored choice stay as they were. Initialize has logged a damaged file.
    if (!Translate->LoadFile(code))
      Platform::Log::Error("Language " + code + " has no translation file; staying with " + previous);
    Translate->PreferredLanguage = previous;
    Translate->Initialize();
    Reselect(previous, *selected);
    return;
  }
  ShowValue(code);
  Main& main = Main::Instance();
  main.LanguageChanged();
  if (Target != nullptr) {
    Translate->Apply(*Target, true, 10);
    // The new texts come in mixed case; styling writes the button texts in capitals again.
    main.Theme->Apply(*Target, true, 10, "default", "default");
  }
  Platform::PreferenceStore::Current().SetString(PlayerPrefsHelper::LANG, code);
}

void LanguageDialog::Reselect(std::string_view code, Platform::SceneObject& refused) {
  const std::string wanted = NameTags::Lower(code);
  for (const auto& toggle : LanguageToggles)
    if (toggle && NameTags::Lower(toggle->Name()) == wanted) {
      toggle->GetComponent<Platform::Toggle>()->SetIsOn(true);
      return;
    }
  // The language in force has no toggle (a device language without texts): none is on, as before.
  refused.GetComponent<Platform::Toggle>()->SetIsOn(false);
}
