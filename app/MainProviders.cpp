#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/PlayerPrefsHelper.h"
#include "app/ThemeDataloader.h"
#include "commons/ui/ColorHelper.h"
#include "commons/ui/LanguageCodes.h"
#include "commons/ui/StyleProvider.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sprite.h"

using Commons::UI::ColorHelper;

namespace {

// The row as a theme; nullptr, with one log line naming the file, the theme and the field, when a
// colour of it is not six hexadecimal digits: one bad row must not cost the player every theme.
std::shared_ptr<Commons::UI::Theme> ThemeOf(const ThemeData& row, const std::string& file) {
  static const std::string kUnshaded = "FFFFFF";
  auto theme = std::make_shared<Commons::UI::Theme>();
  struct Field {
    const char* name;
    const std::string& hex;
    Platform::Color& colour;
  };
  const Field fields[] = {
      {"Text", row.Text, theme->Text},          {"Background", row.Background, theme->Background},
      {"Primary", row.Primary, theme->Primary}, {"Warning", row.Warning, theme->Warning},
      {"Accent", row.Accent, theme->Accent},    {"Shade", row.Shade.empty() ? kUnshaded : row.Shade, theme->Shade}};
  for (const Field& field : fields) {
    try {
      field.colour = ColorHelper::HEXToRGB(field.hex);
    } catch (const std::exception& e) {
      Platform::Log::Error(file + ": theme \"" + row.name + "\" skipped: " + field.name + " \"" + field.hex +
                           "\": " + e.what());
      return nullptr;
    }
  }
  return theme;
}

// The file's rows; none, with one log line, when the file is missing or damaged as a whole, so that
// the built-in theme serves and the game still opens.
std::vector<ThemeData> Rows(const ThemeDataloader& loader) {
  try {
    return loader.Load().themes;
  } catch (const Platform::ResourceError& e) {
    Platform::Log::Error(std::string(e.what()) + "; using the built-in theme");
    return {};
  }
}

}  // namespace

std::unique_ptr<Commons::UI::IStyleProvider> Main::InitThemeProvider() {
  auto provider = std::make_unique<Commons::UI::StyleProvider>();

  // One rounded sprite serves every raised size: it is sliced, so only its centre stretches.
  const auto rounded = LoadButton("square-rounded-32");
  for (const char* name : {"RaisedSmall", "Raised", "RaisedLarge", "RaisedExtralarge"})
    provider->ConfigButton(name, rounded);
  provider->ConfigButton("FABSmall", LoadButton("circle-32"));
  provider->ConfigButton("FAB", LoadButton("circle-64"));
  provider->ConfigButton("FABLarge", LoadButton("circle-128"));
  provider->ConfigButton("FABExtralarge", LoadButton("circle-256"));

  const ThemeDataloader loader;
  std::vector<std::string> loaded;
  for (const ThemeData& row : Rows(loader)) {
    auto theme = ThemeOf(row, loader.JSONPath);
    if (!theme) continue;
    provider->ConfigTheme(row.name, std::move(theme));
    loaded.push_back(row.name);
  }
  // A stored theme that the file no longer has gives way to the file's first theme; the built-in
  // one, which is not meant for players, serves only when the file offers none.
  if (!loaded.empty() && std::find(loaded.begin(), loaded.end(), Globals::THEME) == loaded.end()) {
    Platform::Log::Info("theme \"" + Globals::THEME + "\" is not in " + loader.JSONPath + "; using " + loaded.front());
    Globals::THEME = loaded.front();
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
  Ads->ReloadAds();
}

std::unique_ptr<Commons::UI::TranslateUIProvider> Main::InitTranslateProvider() {
  const std::string stored = Platform::PreferenceStore::Current().GetString(PlayerPrefsHelper::LANG);
  auto provider = std::make_unique<Commons::UI::TranslateUIProvider>();
  provider->PreferredLanguage =
      stored.empty() ? Commons::UI::LanguageCodes::ISO(Platform::Runtime::Current().GetDevice().Language()) : stored;
  provider->Initialize();
  return provider;
}
