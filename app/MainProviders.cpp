#include "app/Globals.h"
#include "app/Main.h"
#include "app/PlayerPrefsHelper.h"
#include "app/ThemeDataloader.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/LanguageCodes.h"
#include "commons/ui/StyleProvider.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sprite.h"

using Commons::UI::ColorHelper;

std::unique_ptr<Commons::UI::IStyleProvider> Main::InitThemeProvider() {
  auto provider = std::make_unique<Commons::UI::StyleProvider>();

  // One rounded sprite serves every raised size: it is sliced, so only its centre stretches.
  const auto rounded = LoadButton("square-rounded-32");
  for (const char* name : {"RaisedSmall", "Raised", "RaisedLarge", "RaisedExtralarge"}) provider->ConfigButton(name, rounded);
  provider->ConfigButton("FABSmall", LoadButton("circle-32"));
  provider->ConfigButton("FAB", LoadButton("circle-64"));
  provider->ConfigButton("FABLarge", LoadButton("circle-128"));
  provider->ConfigButton("FABExtralarge", LoadButton("circle-256"));

  for (const ThemeData& row : ThemeDataloader().Load().themes) {
    auto theme = std::make_shared<Commons::UI::Theme>();
    theme->Text = ColorHelper::HEXToRGB(row.Text);
    theme->Background = ColorHelper::HEXToRGB(row.Background);
    theme->Primary = ColorHelper::HEXToRGB(row.Primary);
    theme->Warning = ColorHelper::HEXToRGB(row.Warning);
    theme->Accent = ColorHelper::HEXToRGB(row.Accent);
    provider->ConfigTheme(row.name, std::move(theme));
  }
  provider->ConfigTheme("default", provider->GetTheme(Globals::THEME));
  return provider;
}

std::shared_ptr<Commons::UI::ButtonStyle> Main::LoadButton(std::string file) {
  auto style = std::make_shared<Commons::UI::ButtonStyle>();
  style->Sprite = Platform::Sprite::Load("Sprites/" + file);
  return style;
}

void Main::LanguageChanged() {
  Theme->SetLanguage(Lang->PreferredLanguage);
  Ads->Language = Lang->PreferredLanguage;
}

std::unique_ptr<Commons::UI::TranslateUIProvider> Main::InitTranslateProvider() {
  const std::string stored = Platform::PreferenceStore::Current().GetString(PlayerPrefsHelper::LANG);
  auto provider = std::make_unique<Commons::UI::TranslateUIProvider>();
  provider->PreferredLanguage =
      stored.empty() ? Commons::UI::LanguageCodes::ISO(Platform::Runtime::Current().GetDevice().Language()) : stored;
  provider->Initialize();
  return provider;
}
