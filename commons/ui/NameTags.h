#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Commons::UI {

// Reading tags such as "theme=dark" or "i18n=ok" out of scene-object names. Names are lower-cased
// (ASCII letters only) before anything is looked for, so tags match in any letter case.
class NameTags {
 public:
  static std::string Lower(std::string_view text);
  static std::string Upper(std::string_view text);
  // The value of `tag` in a lower-cased name: the text after its first occurrence, cut at a
  // second occurrence and then at the first space. None when the name holds no such tag.
  static std::optional<std::string> Value(std::string_view lowerName, std::string_view tag);
  // `name` with its words that begin with `tag` replaced by one word `tag` + `value` at the end.
  static std::string WithTag(std::string_view name, std::string_view tag, std::string_view value);
};

}  // namespace Commons::UI
