#pragma once

#include <vector>

#include "app/ThemeData.h"

// The themes file "themes": the themes offered to the player.
class ThemeDatas {
 public:
  std::vector<ThemeData> themes;

  ThemeDatas() = default;

  template <class V>
  void Fields(V& v) {
    v("themes", themes);
  }
};
