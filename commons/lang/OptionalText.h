#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Commons::Lang {

// A text argument that may be missing: a null C string, std::nullopt, nullptr or an empty optional.
// It only views the characters, so it must not outlive what it was made from.
class OptionalText {
 public:
  OptionalText() = default;
  OptionalText(std::nullopt_t) {}
  OptionalText(std::nullptr_t) {}
  OptionalText(const char* text)
      : present_(text != nullptr), view_(text ? std::string_view(text) : std::string_view()) {}
  OptionalText(std::string_view text) : present_(true), view_(text) {}
  OptionalText(const std::string& text) : present_(true), view_(text) {}
  OptionalText(const std::optional<std::string>& text)
      : present_(text.has_value()), view_(text ? std::string_view(*text) : std::string_view()) {}
  OptionalText(std::optional<std::string_view> text) : present_(text.has_value()), view_(text.value_or("")) {}

  bool IsMissing() const { return !present_; }
  // The characters; empty when missing.
  std::string_view View() const { return view_; }

 private:
  bool present_ = false;
  std::string_view view_;
};

}  // namespace Commons::Lang
