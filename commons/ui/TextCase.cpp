#include "commons/ui/TextCase.h"

#include <cstdint>

namespace Commons::UI {

namespace {
// One decoded character and its length in bytes; a malformed byte decodes as itself, length 1.
struct Decoded {
  char32_t code;
  std::size_t length;
  bool valid;
};

Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  // Only two-byte sequences can hold the letters we map; longer ones pass through.
  if ((lead & 0xE0) == 0xC0 && at + 1 < text.size() && (byte(at + 1) & 0xC0) == 0x80) {
    const char32_t code = (char32_t{lead & 0x1Fu} << 6) | (byte(at + 1) & 0x3Fu);
    if (code >= 0x80) return {code, 2, true};
  }
  return {lead, 1, false};
}

void Encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Appends the upper case of one character. Only called with valid ASCII or two-byte characters.
void AppendUpper(char32_t c, std::string& out) {
  if (c >= 'a' && c <= 'z') return Encode(c - 0x20, out);
  if (c == 0xDF) {  // sharp s: its capital is rarely used, captions write SS
    out.append("SS");
    return;
  }
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return Encode(c - 0x20, out);
  if (c == 0xFF) return Encode(0x178, out);                        // y with diaeresis
  if (c == 0x131) return Encode('I', out);                         // dotless i
  if (c == 0x17F) return Encode('S', out);                         // long s
  // Latin Extended-A pairs: upper case first, except the two runs where it comes second.
  const bool oddIsLower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool evenIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (oddIsLower && c % 2 == 1) return Encode(c - 1, out);
  if (evenIsLower && c % 2 == 0) return Encode(c - 1, out);
  Encode(c, out);
}
}  // namespace

std::string TextCase::ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    if (d.valid) {
      AppendUpper(d.code, out);
    } else {
      out.push_back(text[at]);
    }
    at += d.length;
  }
  return out;
}

std::string TextCase::CapitalizeFirst(std::string_view text) {
  if (text.empty()) return {};
  const Decoded first = DecodeAt(text, 0);
  std::string out = first.valid ? std::string() : std::string(text.substr(0, 1));
  if (first.valid) AppendUpper(first.code, out);
  out.append(text.substr(first.length));
  return out;
}

}  // namespace Commons::UI
