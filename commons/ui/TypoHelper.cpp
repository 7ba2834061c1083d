/*
 * Applies a typography script to an object's text label, creating the label first if needed.
 */
#include "commons/ui/TypoHelper.h"

#include "commons/ui/TextCase.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"

namespace Commons::UI {

void TypoHelper::ApplyFont(Platform::SceneObject& go, const Script& script, std::string_view language) const {
  auto* label = go.GetComponent<Platform::TextLabel>();
  if (!label) label = &go.AddComponent<Platform::TextLabel>();
  // The cased text replaces the label's old one, so the earlier mixed case cannot be recovered
  // from it.
  label->SetText(script.Caps ? TextCase::ToUpper(label->Text(), language)
                             : TextCase::CapitalizeFirst(label->Text(), language));
  label->SetFontSize(script.FontSize);
  label->SetStyle(script.FontStyle);
}

}  // namespace Commons::UI
