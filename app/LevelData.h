#pragma once

#include <string>

// A chapter folder's colour file (path + "/data"): the background colour as six hex digits.
class LevelData {
 public:
  std::string color;

  LevelData() = default;

  template <class V>
  void Fields(V& v) {
    v("color", color);
  }
};
