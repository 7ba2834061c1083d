#pragma once

#include <string>

// One colour theme; every colour is six hex digits (red, green, blue). `Shade`, which may be left
// out, is what the chapter art is multiplied by in this theme: a dark theme darkens the pictures.
class ThemeData {
 public:
  std::string name;
  std::string Text;
  std::string Background;
  std::string Warning;
  std::string Primary;
  std::string Accent;
  std::string Shade;

  ThemeData() = default;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("Text", Text);
    v("Background", Background);
    v("Warning", Warning);
    v("Primary", Primary);
    v("Accent", Accent);
    v("Shade", Shade);
  }
};
