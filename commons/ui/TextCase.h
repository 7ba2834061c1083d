#pragma once

#include <string>
#include <string_view>

namespace Commons::UI {

// Upper-casing of UTF-8 captions in the scripts the game's fonts cover: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic; other characters and malformed bytes pass through unchanged.
// Texts are expected composed (NFC), as the translation files are.
//
// `language` is the code of the text's language, in any letter case; only a few languages case a
// letter their own way: Turkish and Azerbaijani i gives İ, Dutch capitalises "ij" as "IJ". Rules of
// a script hold whatever the language: German ß becomes SS in capitals, and Greek capitals drop
// their accents (a diaeresis shows where an accent kept two vowels apart, "ή" alone keeps it).
class TextCase {
 public:
  static std::string ToUpper(std::string_view text, std::string_view language = {});
  // The first character upper-cased, the rest unchanged; Greek keeps the accent of an initial.
  static std::string CapitalizeFirst(std::string_view text, std::string_view language = {});
};

}  // namespace Commons::UI
