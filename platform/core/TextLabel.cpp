/*
 * Applies a label's scene settings. Values that shape the text's texture go through the setters,
 * so that version_ rises when one of them differs and the renderer makes the texture again.
 */
#include "platform/core/TextLabel.h"

#include "platform/core/Settings.h"

namespace Platform {

void TextLabel::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  // Starts from the current value, and the setter runs only if the read reports one.
  std::string text = text_;
  if (s.Read("text", text)) SetText(std::move(text));
  int size = fontSize_;
  if (s.Read("fontSize", size)) {
    if (size <= 0) s.Fail("fontSize", "a positive size");
    SetFontSize(size);
    // Settings fix the authored size as well, the base that styling scales from; SetFontSize alone
    // leaves it as it was.
    SetAuthoredFontSize(size);
  }
  FontStyle style = style_;
  if (s.ReadEnum("fontStyle", style,
                 {{"normal", FontStyle::Normal},
                  {"bold", FontStyle::Bold},
                  {"italic", FontStyle::Italic},
                  {"boldAndItalic", FontStyle::BoldAndItalic}}))
    SetStyle(style);
  std::string font = font_;
  if (s.Read("font", font)) SetFont(std::move(font));
  TextAlignment alignment = alignment_;
  if (s.ReadEnum("alignment", alignment,
                 {{"upperLeft", TextAlignment::UpperLeft},
                  {"upperCenter", TextAlignment::UpperCenter},
                  {"upperRight", TextAlignment::UpperRight},
                  {"middleLeft", TextAlignment::MiddleLeft},
                  {"middleCenter", TextAlignment::MiddleCenter},
                  {"middleRight", TextAlignment::MiddleRight},
                  {"lowerLeft", TextAlignment::LowerLeft},
                  {"lowerCenter", TextAlignment::LowerCenter},
                  {"lowerRight", TextAlignment::LowerRight}}))
    SetAlignment(alignment);
  bool wrap = wrap_;
  if (s.Read("wrap", wrap)) SetWrap(wrap);
  // Written straight into the public fields, without a change of version_.
  s.Read("color", color);
  s.Read("enabled", enabled);
  s.Read("raycastTarget", raycastTarget);
}

}  // namespace Platform
