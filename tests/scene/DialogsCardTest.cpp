// The card collection: twelve cards rebuilt from the chapter's saved best tile at every opening, with
// the count of the open ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DialogsHost.h"
#include "platform/core/Image.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Scrollbar.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;

namespace {

// The dialog is driven as a player would, by clicks, keys and swipes, and its strip of cards is
// read back after each opening. A card's place in the strip is its index here, so the tests turn a
// tile into an index and back through this table. The saved best tile decides which cards are
// open, and it must be stored before the opening that is to show it.
const int kTiles[] = {0, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};

// The host holds the screen, the dialog and the input driver, and each test gets a fresh one. Help
// at start-up is switched off before the screen opens, because a help dialog would otherwise come
// up with it.
class DialogsCard : public ::testing::Test {
 protected:
  DialogsCard() {
    host.Prefs().SetString("pref.help_at_startup", "False");
    host.OpenScreen();
  }

  // Stored under the id of the current chapter. A dialog that is already open is not rebuilt by
  // this; the tests open it again to see the new value.
  void SetBest(int tile) { host.Prefs().SetInt("save.level_" + std::to_string(Globals::LEVEL->id), tile); }
  void OpenFromScreen() { host.Click(*host.screen, "CardsButton"); }
  SceneObject& Content() {
    // The strip's content is reached as the parent of a card template. The template is hidden, so
    // the search has to include inactive objects.
    return *SceneObjectExtensions::FindChild(*host.cardCopy, "CardDetailsOnPrefab", true).Parent();
  }
  // "0" for a closed card showing its tile, "open" for a card showing its pictures.
  static std::string Shows(SceneObject& card) {
    // Matched by prefix, so a name with something appended to it still counts as a closed card.
    if (card.Name().starts_with("CardDetailsOffPrefab")) return DialogsHost::Text(card, "ObjectiveText");
    const auto* base = SceneObjectExtensions::FindChild(card, "BaseImage").GetComponent<Platform::Image>();
    const auto* tile = SceneObjectExtensions::FindChild(card, "TileImage").GetComponent<Platform::Image>();
    // The second text equals no expected value, so an open card lacking a picture fails the
    // comparison and says why.
    return base->sprite && tile->sprite ? "open" : "open without pictures";
  }

  DialogsHost host;
};

TEST_F(DialogsCard, CardsUpToTheBestTileAreOpenAndCountedAndTheOthersShowTheTileThatOpensThem) {
  struct Case {
    int best;
    int open;  // how many of the twelve, from the first, are open
  };
  // With a best of 64 the tiles 0, 2, 4, 8, 16, 32 and 64 are reached, which makes seven. A best
  // of 0 opens none, not even the card for tile 0, though 2 opens both that one and its own. Going
  // from 64 down to 0 also shows that no card stays open from the round before.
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
  // A copy, because the dialog's own list is refilled at the next opening. The handles kept here
  // turn false once their objects are gone, which is checked below.
  const std::vector<Platform::Handle<SceneObject>> first = host.cards->CardDialogCards;
  // Moved away from the start, so that the zero expected after the second opening proves a reset.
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
  // The value is the card's index divided by twelve, the number of cards: 64 has index 6 and gives
  // 0.5, and 2048 has index 11 and gives 11/12, so the last card does not reach 1.
  for (const Case c : {Case{0, 0}, Case{64, 6.0f / 12}, Case{2048, 11.0f / 12}}) {
    SCOPED_TRACE(c.objective);
    auto card = std::make_shared<CardView>();
    // Id and path are those of the current chapter, so the objective is what differs between the
    // cases.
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
  // A theme is set first, so that an unchanged panel colour comes from the missing card and not
  // from a lack of anything to apply.
  main.Theme->ConfigTheme("default", main.Theme->GetTheme("NightTheme"));
  const auto* panel = SceneObjectExtensions::FindChild(*host.cardCopy, "Panel").GetComponent<Platform::Image>();
  const Platform::Color authored = panel->color;
  for (const char* button : {"CloseButton", "ConfirmButton"}) {
    SCOPED_TRACE(button);
    // Activated directly instead of through the screen's button, which leaves the dialog without a
    // card.
    host.cardCopy->SetActive(true);
    host.driver.StepFrame();
    EXPECT_TRUE(host.cards->CardDialogCards.empty());
    // The two children are the hidden templates.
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
  // Copied while the original is open and filled, the moment when its built cards could be carried
  // over by mistake. The card data is shared by both dialogs, but each strip must be its own.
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
  // Building the copy's strip must not have destroyed the original's cards either.
  for (const auto& card : host.cards->CardDialogCards) EXPECT_TRUE(card);
}

// The keyboard alone: Tab reaches every card of the strip, each scrolled into its window as it
// takes the focus and said by what it shows; Enter opens it large, and Enter again puts it back with
// the focus where it was.
TEST_F(DialogsCard, TabReachesEveryCardScrolledIntoViewAndEnterOpensIt) {
  SetBest(16);
  OpenFromScreen();
  host.driver.StepFrame();
  // The frame after the key lets the focus move and the strip scroll before anything is read.
  const auto key = [&](Platform::Key k) {
    host.driver.ReleaseKey(k);
    host.driver.StepFrame();
  };
  const auto said = [&] { return host.runtime.GetDevice().LastSpoken(Platform::Speech::Live); };
  const Platform::Rect window = SceneObjectExtensions::FindChild(*host.cardCopy, "Scroll View").Rect()->ScreenRect();
  const auto& cards = host.cards->CardDialogCards;
  ASSERT_EQ(cards.size(), 12u);
  std::vector<int> reached;
  // Other controls take the focus too, so more presses than cards are allowed; the limit ends the
  // loop if a card can never be reached.
  for (int i = 0; i < 30 && reached.size() < 12; ++i) {
    key(Platform::Key::Right);
    const Platform::Component* focused = host.driver.Focus().Focused();
    ASSERT_NE(focused, nullptr);
    const auto at =
        std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c.Get() == &focused->Object(); });
    // The focus is on something outside the strip, such as a button.
    if (at == cards.end()) continue;
    const int tile = kTiles[at - cards.begin()];
    // A press that leaves the focus on the same card does not count it twice.
    if (!reached.empty() && reached.back() == tile) continue;
    reached.push_back(tile);
    const Platform::Rect box = focused->Object().Rect()->ScreenRect();
    EXPECT_GE(box.x, window.x - 0.5f) << tile;
    EXPECT_LE(box.x + box.width, window.x + window.width + 0.5f) << tile << " is scrolled into the window";
    // With a best of 16, the card for 16 is said as "Card 16" and the next as "Card 32, locked".
    EXPECT_EQ(said(), tile <= 16 ? "Card " + std::to_string(tile) : "Card " + std::to_string(tile) + ", locked");
  }
  EXPECT_EQ(reached, std::vector<int>(std::begin(kTiles), std::end(kTiles))) << "every card, in tile order";
  EXPECT_GT(host.cards->CardDialogScrollbar->Value(), 0.9f) << "the bar follows the strip to its end";

  // Back to the card for 8, then open it.
  for (int i = 0; i < 8; ++i) key(Platform::Key::Left);
  // Eight steps left from index 11 lead to index 3, the card for 8.
  ASSERT_EQ(&host.driver.Focus().Focused()->Object(), cards[3].Get());
  key(Platform::Key::Enter);
  SceneObject& zoom = SceneObjectExtensions::FindChild(*host.cardCopy, "CardZoom", true);
  ASSERT_TRUE(zoom.ActiveSelf());
  EXPECT_EQ(said(), "Card 8");
  SceneObject& big = SceneObjectExtensions::FindChild(zoom, "CardDetailsOnPrefab");
  EXPECT_GT(big.Rect()->ScreenRect().width, 1.8f * cards[3]->Rect()->ScreenRect().width) << "shown large";
  // The focus is read after a further frame, both when the large card opens and when it closes.
  host.driver.StepFrame();
  ASSERT_NE(host.driver.Focus().Focused(), nullptr);
  EXPECT_EQ(&host.driver.Focus().Focused()->Object(), &zoom) << "only the large card takes the keys";
  key(Platform::Key::Enter);
  EXPECT_FALSE(zoom.ActiveSelf());
  host.driver.StepFrame();
  ASSERT_NE(host.driver.Focus().Focused(), nullptr);
  EXPECT_EQ(&host.driver.Focus().Focused()->Object(), cards[3].Get()) << "the focus is back on its card";
  EXPECT_FALSE(SceneObjectExtensions::FindChild(zoom, "Caption", true).ActiveSelf()) << "an open card needs no words";

  key(Platform::Key::Right);
  key(Platform::Key::Right);  // 32, still closed
  key(Platform::Key::Enter);
  ASSERT_TRUE(zoom.ActiveSelf());
  EXPECT_EQ(said(), "Card 32, locked");
  EXPECT_EQ(DialogsHost::Text(zoom, "Caption"), "Reach this tile to unlock the card");
  EXPECT_TRUE(SceneObjectExtensions::FindChild(zoom, "Caption", true).ActiveSelf());
}

// A finger: a tap on a card opens it, a tap on the large card closes it; a drag over the strip
// scrolls without opening.
TEST_F(DialogsCard, ATapOpensACardAndADragOverTheStripDoesNot) {
  OpenFromScreen();
  host.driver.StepFrame();
  SceneObject& zoom = SceneObjectExtensions::FindChild(*host.cardCopy, "CardZoom", true);
  const Platform::Rect first = host.cards->CardDialogCards[0]->Rect()->ScreenRect();
  // A fixed point on the screen: the strip moves under it during the swipe, so the later tap opens
  // whichever card has arrived there, not necessarily the first.
  const Platform::Vec2 middle{first.x + first.width / 2, first.y + first.height / 2};
  host.driver.Swipe(middle, {middle.x - 200, middle.y}, 6);
  EXPECT_FALSE(zoom.ActiveSelf());
  // Shows that the swipe did reach the strip; otherwise a closed zoom would prove nothing.
  EXPECT_GT(host.cards->CardDialogScrollbar->Value(), 0);
  host.driver.TapAt(middle);
  host.driver.StepFrame();
  ASSERT_TRUE(zoom.ActiveSelf()) << "the card under the finger opens";
  // The same point now lies on the large card, so this tap closes it instead of opening another.
  host.driver.TapAt(middle);
  host.driver.StepFrame();
  EXPECT_FALSE(zoom.ActiveSelf());
}

}  // namespace
