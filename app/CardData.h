#pragma once

#include <string>

// The cards of one chapter: the chapter whose best tile unlocks them and their picture folder.
class CardData {
 public:
  int id = 0;
  std::string path;

  CardData() = default;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("path", path);
  }
};
