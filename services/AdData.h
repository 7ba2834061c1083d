#pragma once

#include <string>

// One ad unit: the game's name for it and the ad service's unit ID.
class AdData {
 public:
  std::string Name;
  std::string ID;

  AdData() = default;

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("ID", ID);
  }
};
