#pragma once

#include <vector>

#include "app/CardData.h"

// The cards file "cards": one entry per chapter that has cards.
class CardsData {
 public:
  std::vector<CardData> cards;

  CardsData() = default;

  template <class V>
  void Fields(V& v) {
    v("cards", cards);
  }
};
