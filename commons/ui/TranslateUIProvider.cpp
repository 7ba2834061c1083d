/*
 * Reads translation tables and the language list from the resource store and writes translated
 * texts into the labels of an object tree. Initialize fills core, which the other methods rely on:
 * while core is null, HasTexts answers false and the keyed Apply changes nothing. The tree-walking
 * Apply takes a key from an object's name and passes it to the keyed Apply, which asks core for
 * the text.
 */
#include "commons/ui/TranslateUIProvider.h"

#include <set>

#include "commons/ui/NameTags.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"

namespace Commons::UI {

namespace {
const std::string kEnglish = "en";
const std::string kLocales = "i18n/locales";
}  // namespace

bool TranslateUIProvider::IsLanguageCode(std::string_view code) {
  for (char c : code) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

void TranslateUIProvider::Initialize() {
  if (!IsLanguageCode(PreferredLanguage)) {
    Platform::Log::Error("Language \"" + PreferredLanguage + "\" is not a language code; using " + kEnglish);
    PreferredLanguage = kEnglish;
  }
  if (!IsLanguageCode(FallbackLanguage)) {
    Platform::Log::Error("Fallback language \"" + FallbackLanguage + "\" is not a language code; using " + kEnglish);
    FallbackLanguage = kEnglish;
  }
  // A fresh core drops the tables of an earlier call, so a language switch starts from nothing.
  core = std::make_unique<Commons::Lang::TranslateProvider>();
  core->PreferredLanguage = PreferredLanguage;
  core->FallbackLanguage = FallbackLanguage;
  // Each code is read once: "en", "de", "en" loads two tables. The braces hold copies of the
  // codes, so LoadTable may reassign PreferredLanguage without disturbing the loop.
  std::set<std::string> read;
  for (const std::string& code : {kEnglish, PreferredLanguage, FallbackLanguage})
    if (read.insert(code).second) LoadTable(code);
  InitializeLocaleLabels();
}

bool TranslateUIProvider::HasTexts(const std::string& language) const { return core && core->HasTable(language); }

void TranslateUIProvider::LoadTable(const std::string& language) {
  try {
    core->Translations(language, LoadFile(language));
  } catch (const Platform::ResourceError& e) {
    // A damaged file costs only its own language: the fallback language takes its place.
    Platform::Log::Error(FilesLoaderPrefix + language + " is damaged, texts fall back to " + FallbackLanguage + ": " +
                         e.what());
    // Both fields change together, so this object and core agree on the language in force.
    if (language == PreferredLanguage) PreferredLanguage = core->PreferredLanguage = FallbackLanguage;
  }
}

std::optional<std::string> TranslateUIProvider::LoadFile(const std::string& language) const {
  return Platform::ResourceStore::Current().LoadText(FilesLoaderPrefix + language);
}

void TranslateUIProvider::InitializeLocaleLabels() {
  // Cleared first, so a missing, empty or damaged list file leaves no entries from an earlier
  // load.
  Languages.clear();
  const std::optional<std::string> text = Platform::ResourceStore::Current().LoadText(kLocales);
  if (!text || text->empty()) return;
  try {
    Languages = Platform::RecordMapper::FromText<std::vector<Commons::UI::Language>>(*text, kLocales);
  } catch (const Platform::ResourceError& e) {
    // Without the list the chooser offers nothing; the texts themselves still come.
    Platform::Log::Error(std::string(e.what()) + "; the language chooser is empty");
  }
}

std::optional<Commons::UI::Language> TranslateUIProvider::Language(std::string_view code) const {
  const std::string wanted = NameTags::Lower(code);
  for (const auto& language : Languages)
    if (NameTags::Lower(language.code) == wanted) return language;
  return std::nullopt;
}

void TranslateUIProvider::Apply(Platform::SceneObject& go, bool includeInactive, int depth) {
  // Depth 1 handles only go itself; depth 10 reaches nine generations below it.
  if (depth <= 0) return;
  // Lowering the name lets the tag match in any letter case; the key is then raised, so "i18n=ok"
  // looks up "OK".
  if (auto key = NameTags::Value(NameTags::Lower(go.Name()), "i18n=")) Apply(go, NameTags::Upper(*key));
  // Inactive children are translated too: hidden dialogs show the right language when opened.
  for (std::size_t i = 0; i < go.ChildCount(); ++i) {
    Platform::SceneObject& child = go.Child(i);
    if (!child.IsDestroyed()) Apply(child, includeInactive, depth - 1);
  }
}

void TranslateUIProvider::Apply(Platform::SceneObject& go, const std::string& key) {
  if (key.empty() || !core) return;
  auto* label = go.GetComponent<Platform::TextLabel>();
  if (!label) return;
  if (auto text = core->Translate(key)) label->SetText(std::move(*text));
}

}  // namespace Commons::UI
