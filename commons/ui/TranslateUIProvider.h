#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commons/lang/TranslateProvider.h"
#include "commons/ui/Language.h"

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

// Translates the text labels of object trees by the "i18n=" tags in the objects' names.
class TranslateUIProvider {
 public:
  std::string PreferredLanguage = "en";
  std::string FallbackLanguage = "en";
  std::string FilesLoaderPrefix = "i18n/locale-";
  std::unique_ptr<Commons::Lang::TranslateProvider> core;
  std::vector<Commons::UI::Language> Languages;

  TranslateUIProvider() = default;

  // Loads English, the preferred and the fallback tables and the language list anew. A preferred
  // code that is not a plain code (letters, digits, "-", "_"; "../x" is not) cannot name a file:
  // it is logged once and English is used instead. A damaged table file is logged once and left
  // out; when it is the preferred language's, the fallback language becomes the preferred one.
  void Initialize();
  // Whether the language's table was loaded (its file exists and is sound).
  bool HasTexts(const std::string& language) const;
  // The text of FilesLoaderPrefix + language, or none. The resource store ignores letter case, so
  // "FR" and "fr" find the same file.
  std::optional<std::string> LoadFile(const std::string& language) const;
  void InitializeLocaleLabels();
  // The first listed language whose code equals code, ignoring case.
  std::optional<Commons::UI::Language> Language(std::string_view code) const;

  // Translates go and its subtree down to depth - 1 generations below it; inactive objects too.
  void Apply(Platform::SceneObject& go, bool includeInactive, int depth);
  // Sets go's label to the translation of key when key is not empty, go has a label and a
  // translation exists; otherwise leaves the label as it is.
  void Apply(Platform::SceneObject& go, const std::string& key);

  static bool IsLanguageCode(std::string_view code);

 private:
  void LoadTable(const std::string& language);
};

}  // namespace Commons::UI
