#pragma once

#include <string>
#include <vector>

#include "app/CardView.h"
#include "app/CardsData.h"

// Reads the cards file anew on every call and derives the card views from the saved best tiles.
class CardDataLoader {
 public:
  std::string JSONPath;

  CardDataLoader();

  // The cards from ResourceStore::Current(); ResourceError when missing or malformed.
  CardsData Load() const;

  // Twelve views per card of the file, in file order, each card unlocked by the best tile saved
  // for its chapter in PreferenceStore::Current().
  static std::vector<CardView> LoadAll();

  // The twelve views of one card, in the order of Globals::VALUES_TO_SPRITES. A view is unlocked
  // when maxTile (the chapter's best tile) is at least its value and at least 1.
  static std::vector<CardView> Load(const CardData& card, int maxTile);
};
