/*
 * Turns the style token of an object's name into words, and those words plus a theme into text and
 * background colours. GetTagsFromName supplies the word list that Has searches and
 * BuildIntentionColors reads; Inverse then picks the text colour for filled surfaces. Everything
 * here is stateless.
 */
#include "commons/ui/StyleHelper.h"

#include <algorithm>
#include <optional>

#include "commons/ui/NameTags.h"
#include "platform/core/SceneObject.h"

namespace Commons::UI {

namespace {
// Gives one more piece than there are separators: "a__b" cut at '_' gives "a", "" and "b", and an
// empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

std::string RemoveAll(std::string text, std::string_view what) {
  // An empty pattern is found at every position without moving start forward, so the loop below
  // would never end.
  if (what.empty()) return text;
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, start)) {
    out.append(text, start, at - start);
    start = at + what.size();
  }
  out.append(text, start, std::string::npos);
  return out;
}
}  // namespace

std::vector<std::string> StyleHelper::GetTagsFromName(const Platform::SceneObject* go, std::string_view prefix) {
  if (!go) return {};
  std::optional<std::string> last;
  for (std::string& token : Split(NameTags::Lower(go->Name()), ' '))
    if (token.starts_with(prefix)) last = std::move(token);
  if (!last) return {};
  // "OkButton style=button_raised_large" with "style=" gives "button", "raised" and "large".
  return Split(RemoveAll(*last, prefix), '_');
}

Platform::Color StyleHelper::Inverse(Platform::Color back, Platform::Color front) {
  // A sum of 1.2 in front of 1.5 gives d = -0.3 and so white; 1.8 in front of 1.5 gives 0.3 and so
  // black. At exactly 0, or from 0.5 away, front stays.
  const float d = (front.r + front.g + front.b) - (back.r + back.g + back.b);
  if (d > -0.5f && d < 0) return Platform::Color::White();
  if (d > 0 && d < 0.5f) return Platform::Color::Black();
  return front;
}

// One intention wins when several words are present: "warning" beats "primary" and "toolbar",
// which beat "accent".
std::array<Theme, 2> StyleHelper::BuildIntentionColors(const std::vector<std::string>& tags, const Theme& theme) {
  std::optional<Platform::Color> intention;
  if (Has(tags, "warning")) {
    intention = theme.Warning;
  } else if (Has(tags, "primary") || Has(tags, "toolbar")) {
    intention = theme.Primary;
  } else if (Has(tags, "accent")) {
    intention = theme.Accent;
  }

  std::array<Theme, 2> colors;
  for (Theme& c : colors) c.Warning = c.Primary = c.Accent = Platform::Color::Clear();
  if (intention) {
    colors[0].Text = *intention;
    colors[0].Background = Platform::Color::Clear();
    colors[1].Text = Inverse(*intention, theme.Text);
    colors[1].Background = *intention;
  } else {
    for (Theme& c : colors) {
      c.Text = theme.Text;
      c.Background = theme.Background;
    }
  }
  return colors;
}

bool StyleHelper::Has(const std::vector<std::string>& tags, std::string_view word) {
  return std::find(tags.begin(), tags.end(), word) != tags.end();
}

}  // namespace Commons::UI
