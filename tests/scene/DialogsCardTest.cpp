// The card collection: twelve cards rebuilt from the chapter's saved best tile at every opening, with
// the count of the open ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DialogsHost.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Scrollbar.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;

namespace {

const int kTiles[] = {0, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};

class DialogsCard : public ::testing::Test {
 protected:
  DialogsCard() {
    host.Prefs().SetString("pref.help_at_startup", "False");
    host.OpenScreen();
  }

  void SetBest(int tile) { host.Prefs().SetInt("save.level_" + std::to_string(Globals::LEVEL->id), tile); }
  void OpenFromScreen() { host.Click(*host.screen, "CardsButton"); }
  SceneObject& Content() {
    return *SceneObjectExtensions::FindChild(*host.cardCopy, "CardDetailsOnPrefab", true).Parent();
  }
  // "0" for a closed card showing its tile, "open" for a card showing its pictures.
  static std::string Shows(SceneObject& card) {
    if (card.Name().starts_with("CardDetailsOffPrefab")) return DialogsHost::Text(card, "ObjectiveText");
    const auto* base = SceneObjectExtensions::FindChild(card, "BaseImage").GetComponent<Platform::Image>();
    const auto* tile = SceneObjectExtensions::FindChild(card, "TileImage").GetComponent<Platform::Image>();
    return base->sprite && tile->sprite ? "open" : "open without pictures";
  }

  DialogsHost host;
};

TEST_F(DialogsCard, CardsUpToTheBestTileAreOpenAndCountedAndTheOthersShowTheTileThatOpensThem) {
  struct Case {
    int best;
    int open;  // how many of the twelve, from the first, are open
  };
  for (const Case c : {Case{64, 7}, Case{0, 0}, Case{2048, 12}, Case{2, 2}}) {
    SCOPED_TRACE(c.best);
    SetBest(c.best);
    OpenFromScreen();
    const auto& cards = host.cards->CardDialogCards;
    ASSERT_EQ(cards.size(), 12u);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(Shows(*cards[static_cast<std::size_t>(i)]), i < c.open ? "open" : std::to_string(kTiles[i]))
          << "card " << i;
      EXPECT_TRUE(cards[static_cast<std::size_t>(i)]->ActiveSelf());
    }
    EXPECT_EQ(DialogsHost::Text(*host.cardCopy, "CountText"), std::to_string(c.open) + " / 12");
    // Below the strip: how to unlock a card while one is locked, else that the set is complete.
    const bool complete = c.open == 12;
    EXPECT_EQ(SceneObjectExtensions::FindChild(*host.cardCopy, "Hint", true).ActiveSelf(), !complete);
    EXPECT_EQ(SceneObjectExtensions::FindChild(*host.cardCopy, "Complete", true).ActiveSelf(), complete);
    EXPECT_EQ(DialogsHost::Text(*host.cardCopy, complete ? "Complete" : "Hint"),
              complete ? "Every card of this chapter is yours!" : "Reach this tile to unlock the card");
    host.Click(*host.cardCopy, "CloseButton");
    EXPECT_FALSE(host.cardCopy->ActiveSelf());
  }
}

TEST_F(DialogsCard, EveryOpeningReplacesTheTwelveCardsInTileOrderAndStartsTheStripAtItsBeginning) {
  OpenFromScreen();
  host.driver.StepFrame();
  const std::vector<Platform::Handle<SceneObject>> first = host.cards->CardDialogCards;
  host.cards->CardDialogScrollbar->SetValue(0.7f);  // the player scrolled
  host.driver.StepFrame();
  host.Click(*host.cardCopy, "ConfirmButton");
  EXPECT_FALSE(host.cardCopy->ActiveSelf());

  SetBest(128);  // a new best between the two openings
  OpenFromScreen();
  host.driver.StepFrame();
  const std::vector<Platform::Handle<SceneObject>>& second = host.cards->CardDialogCards;
  ASSERT_EQ(second.size(), 12u);
  for (const auto& old : first) EXPECT_FALSE(old) << "the cards of the last opening are gone";
  for (const auto& card : second) EXPECT_TRUE(card);
  EXPECT_EQ(Content().ChildCount(), 14u) << "twelve cards after the two hidden templates";
  EXPECT_EQ(Shows(*second[7]), "open") << "128 reached since the last opening";
  EXPECT_EQ(Shows(*second[8]), "256");
  EXPECT_FLOAT_EQ(host.cards->CardDialogScrollbar->Value(), 0);
  for (std::size_t i = 1; i < second.size(); ++i)
    EXPECT_LT(second[i - 1]->Rect()->anchoredPosition.x, second[i]->Rect()->anchoredPosition.x)
        << "a row in tile order";
  EXPECT_GT(Content().Rect()->Size().x,
            SceneObjectExtensions::FindChild(*host.cardCopy, "Scroll View").Rect()->Size().x)
      << "the strip is wider than its window, so it scrolls";
}

TEST_F(DialogsCard, StripOpensAtTheCardOfTheObjective) {
  struct Case {
    int objective;
    float value;
  };
  for (const Case c : {Case{0, 0}, Case{64, 6.0f / 12}, Case{2048, 11.0f / 12}}) {
    SCOPED_TRACE(c.objective);
    auto card = std::make_shared<CardView>();
    card->id = Globals::LEVEL->id;
    card->path = Globals::LEVEL->path;
    card->objective = c.objective;
    host.OpenCards(card);
    EXPECT_FLOAT_EQ(host.cards->CardDialogScrollbar->Value(), c.value);
    host.cards->CloseAction();
  }
}

TEST_F(DialogsCard, WithoutACardNothingIsBuiltOrStyledButTheButtonsStillClose) {
  Main& main = Main::Instance();
  main.Theme->ConfigTheme("default", main.Theme->GetTheme("NightTheme"));
  const auto* panel = SceneObjectExtensions::FindChild(*host.cardCopy, "Panel").GetComponent<Platform::Image>();
  const Platform::Color authored = panel->color;
  for (const char* button : {"CloseButton", "ConfirmButton"}) {
    SCOPED_TRACE(button);
    host.cardCopy->SetActive(true);
    host.driver.StepFrame();
    EXPECT_TRUE(host.cards->CardDialogCards.empty());
    EXPECT_EQ(Content().ChildCount(), 2u);
    EXPECT_EQ(panel->color.r, authored.r) << "not styled";
    host.Click(*host.cardCopy, button);
    EXPECT_FALSE(host.cardCopy->ActiveSelf());
  }
}

}  // namespace

namespace {

TEST_F(DialogsCard, ACopyOfTheDialogOwnsNoneOfTheOriginalsCards) {
  OpenFromScreen();
  host.driver.StepFrame();
  SceneObject& copy = SceneObject::Instantiate(*host.cardCopy, *host.canvas);
  auto* cards = copy.GetComponent<CardDialog>();
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->Card, host.cards->Card);
  host.driver.StepFrame();
  // The copy came up active and built its own strip, under its own content.
  ASSERT_EQ(cards->CardDialogCards.size(), 12u);
  const auto under = [](const SceneObject* go, const SceneObject& root) {
    for (; go != nullptr; go = go->Parent())
      if (go == &root) return true;
    return false;
  };
  for (const auto& card : cards->CardDialogCards) EXPECT_TRUE(under(card.Get(), copy));
  for (const auto& card : host.cards->CardDialogCards) EXPECT_TRUE(card);
}

}  // namespace
