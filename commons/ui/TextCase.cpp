#include "commons/ui/TextCase.h"

#include <vector>

namespace Commons::UI {

namespace {
// One decoded character with the bytes it came from; a malformed byte decodes as itself, invalid.
struct Unit {
  char32_t code;
  std::string_view bytes;
  bool valid;
};

// Only one- and two-byte sequences hold the letters we map; longer ones pass through byte by byte.
Unit DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, text.substr(at, 1), true};
  if ((lead & 0xE0) == 0xC0 && at + 1 < text.size() && (byte(at + 1) & 0xC0) == 0x80) {
    const char32_t code = (char32_t{lead & 0x1Fu} << 6) | (byte(at + 1) & 0x3Fu);
    if (code >= 0x80) return {code, text.substr(at, 2), true};
  }
  return {lead, text.substr(at, 1), false};
}

std::vector<Unit> Decode(std::string_view text) {
  std::vector<Unit> units;
  for (std::size_t at = 0; at < text.size(); at += units.back().bytes.size()) units.push_back(DecodeAt(text, at));
  return units;
}

void Encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The language part of a code ("tr" of "TR" or "tr-CY"), lower case.
bool IsLanguage(std::string_view language, std::string_view code) {
  if (language.size() < code.size()) return false;
  if (language.size() > code.size() && language[code.size()] != '-' && language[code.size()] != '_') return false;
  for (std::size_t i = 0; i < code.size(); ++i)
    if ((language[i] | 0x20) != code[i]) return false;
  return true;
}

bool IsTurkic(std::string_view language) { return IsLanguage(language, "tr") || IsLanguage(language, "az"); }

// Case pairs laid out as upper, lower, upper, lower... from `first` (the upper) to `last`.
bool InPairs(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last && (c - first) % 2 == 1; }

// The upper case of one character without context or language; the character itself when it has
// none. Greek accents are kept (Ά), as an initial capital writes them.
char32_t SimpleUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;  // y with diaeresis
  if (c == 0x131) return 'I';   // dotless i
  if (c == 0x17F) return 'S';   // long s
  if (InPairs(c, 0x100, 0x137) || InPairs(c, 0x139, 0x148) || InPairs(c, 0x14A, 0x177) || InPairs(c, 0x179, 0x17E))
    return c - 1;
  // Greek.
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;  // έ ή ί
  if (c == 0x3C2) return 0x3A3;                   // final sigma
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;  // ύ ώ
  // Cyrillic.
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (InPairs(c, 0x460, 0x481) || InPairs(c, 0x48A, 0x4BF) || InPairs(c, 0x4D0, 0x52F)) return c - 1;
  if (c >= 0x4C1 && c <= 0x4CE && c % 2 == 0) return c - 1;
  if (c == 0x4CF) return 0x4C0;
  return c;
}

bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x386 && c <= 0x3FF && c != 0x387) || (c >= 0x400 && c <= 0x52F);
}

// Greek vowels with an accent, lower or upper case, and their capitals without it.
char32_t GreekUnaccented(char32_t c) {
  switch (c) {
    case 0x3AC:
    case 0x386:
      return 0x391;  // alpha
    case 0x3AD:
    case 0x388:
      return 0x395;  // epsilon
    case 0x3AE:
    case 0x389:
      return 0x397;  // eta
    case 0x3AF:
    case 0x38A:
      return 0x399;  // iota
    case 0x3CC:
    case 0x38C:
      return 0x39F;  // omicron
    case 0x3CD:
    case 0x38E:
      return 0x3A5;  // upsilon
    case 0x3CE:
    case 0x38F:
      return 0x3A9;  // omega
    default:
      return 0;
  }
}

// An accent on the first of two vowels says they are read apart; in capitals, without the accent,
// a diaeresis on the second says it instead: "τσάι" gives "ΤΣΑΪ", "άυλος" "ΑΫΛΟΣ".
char32_t GreekDiaeresis(char32_t accented, char32_t next) {
  const bool iota = next == 0x3B9 || next == 0x399, upsilon = next == 0x3C5 || next == 0x3A5;
  if (iota && (accented == 0x391 || accented == 0x395 || accented == 0x39F || accented == 0x3A5)) return 0x3AA;
  if (upsilon && (accented == 0x391 || accented == 0x395 || accented == 0x397 || accented == 0x39F)) return 0x3AB;
  return 0;
}
}  // namespace

std::string TextCase::ToUpper(std::string_view text, std::string_view language) {
  const std::vector<Unit> units = Decode(text);
  const bool turkic = IsTurkic(language);
  const auto letterAt = [&](std::size_t i) { return i < units.size() && units[i].valid && IsLetter(units[i].code); };
  std::string out;
  out.reserve(text.size());
  char32_t accented = 0;  // the unaccented capital of the Greek vowel just written with an accent
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    const char32_t previous = accented;
    accented = 0;
    if (!u.valid) {
      out.append(u.bytes);
    } else if (u.code == 0xDF) {  // sharp s: captions write SS
      out.append("SS");
    } else if (u.code == 'i' && turkic) {
      Encode(0x130, out);
    } else if ((u.code == 0x3AE || u.code == 0x389) && !(i > 0 && letterAt(i - 1)) && !letterAt(i + 1)) {
      Encode(0x389, out);  // "ή", the word "or", keeps its accent
    } else if (const char32_t bare = GreekUnaccented(u.code)) {
      Encode(bare, out);
      accented = bare;
    } else if (u.code == 0x390 || u.code == 0x3B0) {  // ΐ ΰ
      Encode(u.code == 0x390 ? 0x3AA : 0x3AB, out);
    } else if (const char32_t apart = previous ? GreekDiaeresis(previous, u.code) : 0) {
      Encode(apart, out);
    } else {
      Encode(SimpleUpper(u.code), out);
    }
  }
  return out;
}

std::string TextCase::CapitalizeFirst(std::string_view text, std::string_view language) {
  if (text.empty()) return {};
  const Unit first = DecodeAt(text, 0);
  const std::string_view rest = text.substr(first.bytes.size());
  std::string out;
  if (!first.valid) {
    out.append(first.bytes);
  } else if (first.code == 'i' && IsTurkic(language)) {
    Encode(0x130, out);
  } else if (first.code == 'i' && IsLanguage(language, "nl") && !rest.empty() && rest[0] == 'j') {
    out.append("IJ");
    out.append(rest.substr(1));
    return out;
  } else if (first.code == 0xDF) {
    out.append("Ss");
  } else if (first.code == 0x390 || first.code == 0x3B0) {  // no composed capital: Ϊ or Ϋ and the accent
    Encode(first.code == 0x390 ? 0x3AA : 0x3AB, out);
    Encode(0x301, out);
  } else {
    Encode(SimpleUpper(first.code), out);
  }
  out.append(rest);
  return out;
}

}  // namespace Commons::UI
