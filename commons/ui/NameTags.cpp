/*
 * Folds letter case, reads a tag's value and rewrites tags in object names. Bytes outside the
 * ASCII letters pass through unchanged.
 */
#include "commons/ui/NameTags.h"

#include <algorithm>

namespace Commons::UI {

std::string NameTags::Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string NameTags::Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// "box theme=dark x" with "theme=" gives "dark". A tag followed directly by a space gives an empty
// string, not none.
std::optional<std::string> NameTags::Value(std::string_view lowerName, std::string_view tag) {
  const std::size_t at = lowerName.find(tag);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = lowerName.substr(at + tag.size());
  rest = rest.substr(0, rest.find(tag));
  rest = rest.substr(0, rest.find(' '));
  return std::string(rest);
}

// Only the word is lower-cased for the comparison, so tag must be lower case already. Runs of
// spaces collapse: "Panel  Theme=dark Box" with "theme=" and "light" gives "Panel Box
// theme=light".
std::string NameTags::WithTag(std::string_view name, std::string_view tag, std::string_view value) {
  std::string out;
  for (std::size_t at = 0; at <= name.size();) {
    const std::size_t end = std::min(name.find(' ', at), name.size());
    const std::string_view word = name.substr(at, end - at);
    if (!word.empty() && Lower(word).rfind(tag, 0) != 0) out.append(out.empty() ? "" : " ").append(word);
    at = end + 1;
  }
  return out.append(out.empty() ? "" : " ").append(tag).append(value);
}

}  // namespace Commons::UI
