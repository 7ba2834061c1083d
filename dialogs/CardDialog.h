#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/CardView.h"
#include "dialogs/Dialog.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/NotCopied.h"

namespace Platform {
class SceneObject;
class Scrollbar;
}  // namespace Platform

// The card collection of one chapter: a horizontal strip of twelve cards, rebuilt from the saved
// best tile each time the dialog is shown. The owner sets Card, then activates the object.
class CardDialog : public Platform::ComponentOf<CardDialog, Dialog> {
 public:
  static constexpr std::string_view kTypeName = "CardDialog";

  // The chapter to show (id and path) and the tile the strip scrolls to; nullptr shows nothing.
  std::shared_ptr<CardView> Card;
  // Looked up again at each showing.
  Platform::NotCopied<Platform::Handle<Platform::Scrollbar>> CardDialogScrollbar;
  // The card objects shown, in tile order. A copy owns none yet: it must not destroy the original's.
  Platform::NotCopied<std::vector<Platform::Handle<Platform::SceneObject>>> CardDialogCards;

  // Hides the dialog.
  void CloseAction();
  // Shows the card at `position` of the strip large, over the strip; a tap or Enter puts it back.
  void OpenCardAction(std::size_t position);
  void CloseCardAction();
  // Rebuilds the strip of a shown dialog from the best tile saved now (another instance of the game
  // may have raised it), where it stands.
  void Refresh();

  // One active copy per view, in the order of cards: a copy of `off` (its "ObjectiveText" set to
  // the tile value) for a locked view, else a copy of `on` with its "BaseImage" and "TileImage"
  // pictures. Each copy goes last under its template's parent.
  std::vector<Platform::SceneObject*> InstantiateCards(const std::vector<CardView>& cards, Platform::SceneObject& on,
                                                       Platform::SceneObject& off);

 private:
  void OnShow() override;
  void OnFirstShow() override;
  static float Ratio(int objective);
  // Each card a control: it opens when pressed, and says what it shows.
  void MakePressable(const std::vector<CardView>& views);
  void BuildDialogCards(const CardView& card);
  // Shows how many of the chapter's cards are open, as "5 / 12", and below the strip either how to
  // unlock a card or that all are open.
  void ShowCount(const std::vector<CardView>& views);
};
