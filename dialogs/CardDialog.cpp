/*
 * Fills a dialog with copies of two hidden card templates, one for open and one for locked cards,
 * and shows a pressed card enlarged in an overlay. OnShow and Refresh both rebuild through
 * BuildDialogCards, which drops the old copies, loads the views, makes new objects and then binds
 * and counts them. CardDialogCards and the loaded views share one index, and a press carries that
 * index to OpenCardAction. The templates stay in the tree because each rebuild copies them again.
 */
#include "dialogs/CardDialog.h"

#include <algorithm>
#include <string>

#include "app/CardDataLoader.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "app/Progress.h"
#include "commons/SceneObjectExtensions.h"
#include "dialogs/DialogLook.h"
#include "dialogs/LatePicture.h"
#include "dialogs/ListLayout.h"
#include "dialogs/Speech.h"
#include "platform/core/Button.h"
#include "platform/core/Errors.h"
#include "platform/core/Image.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scrollbar.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextLabel.h"

using Commons::SceneObjectExtensions;

namespace {

// Between two cards and before the first, in the strip's units.
constexpr float kCardSpacing = 14;

// Gives callers a reference they can use without a null check; a missing component throws with the
// object's name, as in "CountText: no TextLabel".
template <class T>
T& Require(Platform::SceneObject& go, std::string_view what) {
  T* component = go.GetComponent<T>();
  if (component == nullptr) {
    throw Platform::NotFoundError(go.Name() + ": no " + std::string(what));
  }
  return *component;
}

}  // namespace

// Replaces the base OnShow, so it has to call DialogLook::Refresh itself, and does so last: the
// new cards must exist by then to be translated and styled. The overlay is hidden before the Card
// test, so one left open at the last showing is gone even when there is no chapter.
void CardDialog::OnShow() {
  SceneObjectExtensions::FindChild(Object(), "CardZoom", true).SetActive(false);
  if (!Card) return;
  auto& bar = SceneObjectExtensions::FindChild(Object(), "Scrollbar Horizontal", true);
  CardDialogScrollbar = &Require<Platform::Scrollbar>(bar, "Scrollbar");
  CardDialogScrollbar->SetValue(Ratio(Card->objective));
  BuildDialogCards(*Card);
  DialogLook::Refresh(Object());
}

// These three objects belong to the dialog and outlive a rebuild, so one binding is enough. The
// cards are new objects after each rebuild and are bound in MakePressable instead.
void CardDialog::OnFirstShow() {
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CloseButton", true),
                                 [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "ConfirmButton", true),
                                 [this] { CloseAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CardZoom", true),
                                 [this] { CloseCardAction(); });
}

void CardDialog::CloseAction() { Object().SetActive(false); }

void CardDialog::OpenCardAction(std::size_t position) {
  if (position >= CardDialogCards.size() || !CardDialogCards[position]) return;
  Platform::SceneObject& card = *CardDialogCards[position];
  auto& zoom = SceneObjectExtensions::FindChild(Object(), "CardZoom", true);
  auto& holder = SceneObjectExtensions::FindChild(zoom, "Holder", true);
  for (std::size_t i = 0; i < holder.ChildCount(); ++i) holder.Child(i).Destroy();
  Platform::SceneObject& big = Platform::SceneObject::Instantiate(card, holder);
  // The large one is a picture: a press anywhere on it closes it.
  if (auto* button = big.GetComponent<Platform::Button>()) Platform::SceneObject::Destroy(*button);
  // With anchors and pivot at one half and no offset, the copy sits in the middle of the holder,
  // wherever its original stood in the strip.
  if (auto* rect = big.Rect()) {
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
  }
  // Fits the copy to the holder's width: a holder 300 wide and a card 100 wide give a scale of 3,
  // used for height too so the proportions hold. The width test also keeps the division from being
  // by zero.
  if (auto* rect = holder.Rect(); rect && card.Rect() && card.Rect()->sizeDelta.x > 0) {
    const float scale = rect->sizeDelta.x / card.Rect()->sizeDelta.x;
    big.SetLocalScale({scale, scale, 1});
  }
  // A closed card says how it opens.
  SceneObjectExtensions::FindChild(zoom, "Caption", true).SetActive(card.Name().starts_with("CardDetailsOffPrefab"));
  zoom.SetActive(true);
  // Hidden when the dialog was styled and translated: done now, in the theme and language chosen now.
  Main::Instance().Lang->Apply(zoom, true, 10);
  Main::Instance().Theme->Apply(zoom, true, 10, "default", "default");
  const auto* spoken = card.GetComponent<SpokenName>();
  if (spoken && spoken->Name) Speech::Say(spoken->Name());
  if (auto* focus = Platform::KeyboardFocus::Of(Platform::Runtime::Current())) focus->Enter(zoom);
}

// Does nothing while hidden, since the next OnShow rebuilds anyway. The overlay closes first
// because it shows a copy of a card that is about to be replaced. Unlike OnShow, this leaves the
// scrollbar's value alone.
void CardDialog::Refresh() {
  if (!Card || !Object().ActiveInHierarchy()) return;
  CloseCardAction();
  BuildDialogCards(*Card);
  Main& main = Main::Instance();
  main.Lang->Apply(Object(), true, 10);
  main.Theme->Apply(Object(), false, 10, "default", "default");
}

void CardDialog::CloseCardAction() { SceneObjectExtensions::FindChild(Object(), "CardZoom", true).SetActive(false); }

// The tile's index as a fraction of the cards in a level: index 3 of 12 gives 0.25. The casts
// force a floating division, as 3 / 12 in integers would be 0.
float CardDialog::Ratio(int objective) {
  return static_cast<float>(Main::Instance().Core->ToTileIndex(objective)) /
         static_cast<float>(Globals::CARDS_BY_LEVEL);
}

void CardDialog::BuildDialogCards(const CardView& card) {
  auto& on = SceneObjectExtensions::FindChild(Object(), "CardDetailsOnPrefab", true);
  on.SetActive(false);
  auto& off = SceneObjectExtensions::FindChild(Object(), "CardDetailsOffPrefab", true);
  off.SetActive(false);

  // Destroyed before the list is cleared, because the list is how the old copies are found;
  // clearing it first would leave them in the strip beside the new ones.
  for (const auto& old : CardDialogCards)
    if (old) old->Destroy();
  CardDialogCards.clear();

  const std::vector<CardView> views = CardDataLoader::Load(card, Progress::Best(card.id));
  for (Platform::SceneObject* made : InstantiateCards(views, on, off)) CardDialogCards.emplace_back(made);
  MakePressable(views);
  ShowCount(views);
  // Runs once all copies are in place. Only the parent of `on` is passed, while locked copies go
  // under the parent of `off`, so both templates need the same parent to form one row.
  if (on.Parent() != nullptr) ListLayout::Row(*on.Parent(), kCardSpacing, kCardSpacing);
}

void CardDialog::MakePressable(const std::vector<CardView>& views) {
  for (std::size_t i = 0; i < CardDialogCards.size() && i < views.size(); ++i) {
    Platform::SceneObject& card = *CardDialogCards[i];
    SceneObjectExtensions::OnClick(card, [this, i] { OpenCardAction(i); });
    auto& spoken = card.GetComponent<SpokenName>() ? *card.GetComponent<SpokenName>() : card.AddComponent<SpokenName>();
    // Captures the tile text and the lock state by value, because `views` is a local of
    // BuildDialogCards and is gone when the name is asked for. The text is looked up at each call,
    // not once here.
    spoken.Name = [tile = std::to_string(views[i].objective), locked = views[i].locked] {
      return Speech::Text(locked ? "SPEAK_CARD_LOCKED" : "SPEAK_CARD", {{"tile", tile}});
    };
  }
}

// With 5 of 12 views unlocked the label reads "5 / 12" and Hint shows; with 12 of 12 Complete
// takes its place. An empty list counts as complete.
void CardDialog::ShowCount(const std::vector<CardView>& views) {
  const auto open = std::count_if(views.begin(), views.end(), [](const CardView& view) { return !view.locked; });
  auto& label = SceneObjectExtensions::FindChild(Object(), "CountText", true);
  Require<Platform::TextLabel>(label, "TextLabel").SetText(std::to_string(open) + " / " + std::to_string(views.size()));
  // How to unlock a card while one is locked; once every card is open, that the set is complete.
  const bool complete = static_cast<std::size_t>(open) == views.size();
  SceneObjectExtensions::FindChild(Object(), "Hint", true).SetActive(!complete);
  SceneObjectExtensions::FindChild(Object(), "Complete", true).SetActive(complete);
}

// A template's parent is checked only when a view needs that template. The returned pointers are
// in the order of `cards`, which MakePressable relies on to match objects with views.
std::vector<Platform::SceneObject*> CardDialog::InstantiateCards(const std::vector<CardView>& cards,
                                                                 Platform::SceneObject& on,
                                                                 Platform::SceneObject& off) {
  std::vector<Platform::SceneObject*> made;
  made.reserve(cards.size());
  for (const CardView& view : cards) {
    Platform::SceneObject* copy = nullptr;
    if (view.locked) {
      if (off.Parent() == nullptr) throw Platform::ArgumentError(off.Name() + ": a card template needs a parent");
      copy = &Platform::SceneObject::Instantiate(off, *off.Parent());
      auto& label = SceneObjectExtensions::FindChild(*copy, "ObjectiveText", false);
      Require<Platform::TextLabel>(label, "TextLabel").SetText(std::to_string(view.objective));
    } else {
      if (on.Parent() == nullptr) throw Platform::ArgumentError(on.Name() + ": a card template needs a parent");
      copy = &Platform::SceneObject::Instantiate(on, *on.Parent());
      LatePicture::Show(SceneObjectExtensions::FindChild(*copy, "BaseImage", false), view.basePath);
      LatePicture::Show(SceneObjectExtensions::FindChild(*copy, "TileImage", false), view.tilePath);
    }
    // The templates were switched off before copying, so each copy is switched on here, after its
    // texts and pictures are set.
    copy->SetActive(true);
    made.push_back(copy);
  }
  return made;
}
