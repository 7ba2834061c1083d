#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Where the text sits in its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A UI text in its object's LayoutRect (UTF-8, SDL_ttf). The renderer re-renders the label's
// texture only when Version() changes, so change fields through the setters.
class TextLabel : public ComponentOf<TextLabel> {
 public:
  static constexpr std::string_view kTypeName = "TextLabel";

  const std::string& Text() const { return text_; }
  void SetText(std::string text) {
    if (text != text_) {
      text_ = std::move(text);
      ++version_;
    }
  }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) {
    if (size != fontSize_) {
      fontSize_ = size;
      ++version_;
    }
  }
  // The size the scene or template gave the label; styling scales from it, so restyling the same
  // label again gives the same size.
  int AuthoredFontSize() const { return authoredFontSize_; }
  void SetAuthoredFontSize(int size) { authoredFontSize_ = size; }
  FontStyle Style() const { return style_; }
  void SetStyle(FontStyle style) {
    if (style != style_) {
      style_ = style;
      ++version_;
    }
  }
  // Resource path of the font without extension ("Fonts/DejaVuSans"); bold and italic pick the
  // matching face of the family when there is one.
  const std::string& Font() const { return font_; }
  void SetFont(std::string font) {
    if (font != font_) {
      font_ = std::move(font);
      ++version_;
    }
  }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) {
    if (wrap != wrap_) {
      wrap_ = wrap;
      ++version_;
    }
  }

  Color color = Color::Black();
  bool enabled = true;
  // Whether a label with text takes pointer hits (and so blocks what lies under it).
  bool raycastTarget = true;

  // Changes whenever what the texture shows changes (not colour or alignment: those are applied
  // when drawing).
  std::uint64_t Version() const { return version_; }

  void ReadSettings(const nlohmann::json& settings) override;

 private:
  std::string text_;
  std::string font_ = "Fonts/DejaVuSans";
  int fontSize_ = 14;
  int authoredFontSize_ = 14;
  FontStyle style_ = FontStyle::Normal;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool wrap_ = true;
  std::uint64_t version_ = 1;
};

}  // namespace Platform
