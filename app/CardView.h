#pragma once

#include <string>

#include "app/CardData.h"

// One collectible card as shown: built by CardDataLoader, never read from a file.
class CardView : public CardData {
 public:
  bool locked = true;
  std::string tilePath;
  std::string basePath;
  int objective = 0;

  CardView() = default;

  template <class V>
  void Fields(V& v) {
    CardData::Fields(v);
    v("locked", locked);
    v("tilePath", tilePath);
    v("basePath", basePath);
    v("objective", objective);
  }
};
