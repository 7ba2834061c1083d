#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/JsonNumber.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace Platform {

// Reads a component's settings from its scene-file node. Each Read leaves the target untouched
// when the member is absent and throws ResourceError "<Type>.<member>: expected <kind>" when the
// member has the wrong type; the scene loader prefixes the file and object path.
//
//   Settings s(settings, kTypeName);
//   s.Read("interactable", interactable);
//   s.ReadEnum("imageType", type, {{"simple", Type::Simple}, {"sliced", Type::Sliced}});
class Settings {
 public:
  Settings(const nlohmann::json& node, std::string_view typeName) : node_(node), type_(typeName) {}

  // The member, or nullptr when absent (or when the node is not an object).
  const nlohmann::json* Get(std::string_view key) const {
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(key);
    return it == node_.end() ? nullptr : &*it;
  }

  bool Read(std::string_view key, float& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    if (!JsonNumber::ToFloat(*v, out)) Fail(key, "a number");
    return true;
  }
  bool Read(std::string_view key, int& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    if (!JsonNumber::ToInteger(*v, out)) Fail(key, "an integer");
    return true;
  }
  bool Read(std::string_view key, bool& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(key, "true or false");
    out = v->get<bool>();
    return true;
  }
  bool Read(std::string_view key, std::string& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    if (!v->is_string()) Fail(key, "a text");
    out = v->get<std::string>();
    return true;
  }
  bool Read(std::string_view key, Vec2& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    float xy[2];
    if (!ToFloats(*v, 2, 2, xy)) Fail(key, "[x, y]");
    Near(key, xy, 2);
    out = {xy[0], xy[1]};
    return true;
  }
  // [x, y] is accepted with z = 0.
  bool Read(std::string_view key, Vec3& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    float xyz[3] = {0, 0, 0};
    if (!ToFloats(*v, 2, 3, xyz)) Fail(key, "[x, y, z]");
    Near(key, xyz, 3);
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
  }
  // Two numbers, such as an animation step [value, seconds].
  bool Read(std::string_view key, std::array<float, 2>& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    std::array<float, 2> pair{};
    if (!ToFloats(*v, 2, 2, pair.data())) Fail(key, "two numbers");
    out = pair;
    return true;
  }
  // "RRGGBB" or "RRGGBBAA" hexadecimal text (a leading "#" allowed), or [r, g, b] / [r, g, b, a]
  // floats from 0 to 1.
  bool Read(std::string_view key, Color& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    Color c;
    if (!ParseColor(*v, c)) Fail(key, "a colour");
    out = c;
    return true;
  }
  // A sprite by resource path; null or "" means none. A missing picture gives none too.
  bool Read(std::string_view key, std::shared_ptr<Sprite>& out) const {
    const auto* v = Get(key);
    if (!v) return false;
    if (v->is_null()) {
      out = nullptr;
      return true;
    }
    if (!v->is_string()) Fail(key, "a sprite path");
    const std::string path = v->get<std::string>();
    out = path.empty() ? nullptr : Sprite::Load(path);
    return true;
  }
  // An enumeration by name; names compare exactly.
  template <class E>
  bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) const {
    const auto* v = Get(key);
    if (!v) return false;
    if (v->is_string()) {
      const std::string text = v->get<std::string>();
      for (const auto& [name, value] : names)
        if (name == text) {
          out = value;
          return true;
        }
    }
    std::string kind = "one of";
    bool first = true;
    for (const auto& [name, value] : names) {
      kind += first ? " " : ", ";
      kind += name;
      first = false;
    }
    Fail(key, kind);
  }

  // Positions, sizes and scales farther out than any layout needs: a scene's mistake, refused before
  // the drawing turns them into pixels.
  static constexpr float kMaxCoordinate = 1e6f;
  void Near(std::string_view key, const float* values, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i)
      if (std::fabs(values[i]) > kMaxCoordinate) Fail(key, "numbers within +-1000000");
  }

  [[noreturn]] void Fail(std::string_view key, std::string_view kind) const {
    throw ResourceError(std::string(type_) + "." + std::string(key) + ": expected " + std::string(kind));
  }

  static bool ParseColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>(), out);
    float rgba[4] = {0, 0, 0, 1};
    if (!ToFloats(v, 3, 4, rgba)) return false;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
  }
  static bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
      int hi = HexDigit(text[2 * i]);
      int lo = HexDigit(text[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }

 private:
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // An array of min to max numbers into out[0...].
  static bool ToFloats(const nlohmann::json& v, std::size_t min, std::size_t max, float* out) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!JsonNumber::ToFloat(v[i], out[i])) return false;
    return true;
  }

  const nlohmann::json& node_;
  std::string_view type_;
};

}  // namespace Platform
