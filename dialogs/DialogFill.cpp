/*
 * Looks up translations and fills in their placeholders, and puts texts and pictures into named
 * children of a dialog.
 */
#include "dialogs/DialogFill.h"

#include "app/Main.h"
#include "commons/SceneObjectExtensions.h"
#include "dialogs/LatePicture.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"

// Copies the text piece by piece: "Tile {n}!" with n = 8 gives "Tile 8!". The scan goes on after
// the closing brace in the source text, so braces inside an inserted value are not expanded again.
// A "{" that is never closed ends the loop, with the rest copied as it stands.
std::string DialogFill::Filled(std::string_view key, const std::map<std::string, std::string>& values) {
  const auto& provider = Main::Instance().Lang->core;
  const std::optional<std::string> text = provider ? provider->Translate(key) : std::nullopt;
  if (!text) return "";
  std::string out;
  for (std::size_t at = 0; at < text->size();) {
    const std::size_t open = text->find('{', at);
    const std::size_t close = open == std::string::npos ? open : text->find('}', open);
    if (close == std::string::npos) {
      out.append(*text, at);
      break;
    }
    const auto value = values.find(text->substr(open + 1, close - open - 1));
    // An unknown name stays as it stands, so a translation's typo shows instead of vanishing.
    out.append(*text, at, open - at)
        .append(value != values.end() ? value->second : text->substr(open, close - open + 1));
    at = close + 1;
  }
  return out;
}

// Chapter 3 uses the key "CHAPTER_3"; without a translation the name is empty.
std::string DialogFill::ChapterName(int chapterId) { return Filled("CHAPTER_" + std::to_string(chapterId)); }

// Throws when the object has no label, so a wrongly built dialog shows up at once.
void DialogFill::SetText(Platform::SceneObject& dialog, std::string_view name, std::string text) {
  Platform::SceneObject& go = Commons::SceneObjectExtensions::FindChild(dialog, name, true);
  auto* label = go.GetComponent<Platform::TextLabel>();
  if (!label) throw Platform::NotFoundError(go.Name() + " has no text label");
  label->SetText(std::move(text));
}

void DialogFill::SetPicture(Platform::SceneObject& dialog, std::string_view name, const std::string& path) {
  LatePicture::Show(Commons::SceneObjectExtensions::FindChild(dialog, name, true), path);
}
