/*
 * Turns the cards file into card views, one per entry of Globals::VALUES_TO_SPRITES for each card,
 * and locks or opens each view by the best tile saved for its chapter.
 */
#include "app/CardDataLoader.h"

#include "app/Globals.h"
#include "app/Progress.h"
#include "platform/core/RecordMapper.h"

CardDataLoader::CardDataLoader() : JSONPath("cards") {}

CardsData CardDataLoader::Load() const { return Platform::RecordMapper::LoadResource<CardsData>(JSONPath); }

std::vector<CardView> CardDataLoader::Load(const CardData& card, int maxTile) {
  std::vector<CardView> views;
  views.reserve(Globals::CARDS_BY_LEVEL);
  for (const auto& [value, sprite] : Globals::VALUES_TO_SPRITES) {
    CardView view;
    view.id = card.id;
    view.path = card.path;
    view.objective = value;
    view.tilePath = card.path + "/" + sprite;
    view.basePath = card.path + "/0000";
    // The second test matters only for the card of value 0: with maxTile 0, 0 < 0 is false, yet
    // the card must stay locked. With maxTile 8 the cards 0, 2, 4 and 8 are open.
    view.locked = maxTile < value || maxTile < 1;
    views.push_back(std::move(view));
  }
  return views;
}

std::vector<CardView> CardDataLoader::LoadAll() {
  const CardsData data = CardDataLoader().Load();
  std::vector<CardView> all;
  all.reserve(data.cards.size() * Globals::CARDS_BY_LEVEL);
  for (const CardData& card : data.cards) {
    for (CardView& view : Load(card, Progress::Best(card.id))) all.push_back(std::move(view));
  }
  return all;
}
