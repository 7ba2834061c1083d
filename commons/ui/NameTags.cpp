#include "commons/ui/NameTags.h"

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

std::optional<std::string> NameTags::Value(std::string_view lowerName, std::string_view tag) {
  const std::size_t at = lowerName.find(tag);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = lowerName.substr(at + tag.size());
  rest = rest.substr(0, rest.find(tag));
  rest = rest.substr(0, rest.find(' '));
  return std::string(rest);
}

}  // namespace Commons::UI
