#pragma once

#include <memory>

#include "app/ChapterData.h"

// What screens and dialogs ask the application root about the player's progress.
class IMain {
 public:
  virtual ~IMain() = default;

  virtual int CountCoins() const = 0;
  virtual int CountCards() const = 0;
  virtual int CountCardsTotal() const = 0;
  virtual std::shared_ptr<ChapterData> FirstLevel() const = 0;
  virtual std::shared_ptr<ChapterData> LastPlayedLevel() const = 0;
  virtual std::shared_ptr<ChapterData> NextLevel(const ChapterData& actualLevel) const = 0;
};
