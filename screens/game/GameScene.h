#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "commons/TemplateSlot.h"
#include "engine/Game.h"
#include "engine/Movement.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/NotCopied.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "screens/game/GameBoardView.h"
#include "screens/game/GameTurn.h"

namespace Platform {
class AdInterstitial;
}  // namespace Platform
class CardView;
class ChapterData;
class Main;
class SettingsButton;
class SoundAudio;

// The game screen: plays the chapter in Globals::LEVEL (through the progress, which keeps it as the
// chapter being played). When it first runs it binds the board's view, the dialogs and the input
// detectors, and starts the turn; then it hands each direction to the turn (GameTurn) and what the
// turn did to the view (GameBoardView), which draws it one frame later, and opens the dialog the
// outcome calls for. Everything it holds is built when it opens: a copy starts empty and opens on
// its own.
class GameScene : public Platform::ComponentOf<GameScene> {
 public:
  static constexpr std::string_view kTypeName = "GameScene";

  void OnStart() override;
  void OnFrame() override;

  // A direction from the keys, the mouse or a finger: a turn, unless a dialog or an ad is over the
  // board. The one rule for every input path.
  void DirectionAction(ProjectTesselle::Movement move);
  bool BoardCovered() const;
  // Puts a game on the engine as a fresh one (no undo step) and draws it on the next frame.
  void PutGame(const ProjectTesselle::Game& game);
  // Draws the game again on the next frame.
  void Redraw();

  // The turn; ArgumentError before the screen has opened.
  const GameTurn& Turn() const;
  // What the screen looked up and loaded when it opened.
  const GameSceneView& Objects() const { return view_.Objects(); }
  const GameSceneState& Loaded() const { return view_.Loaded(); }
  const Platform::Handle<::SoundAudio>& Sound() const { return view_.Sound(); }
  // The card collection, once the cards button has shown it.
  Platform::SceneObject* CardDialog() const { return cardDialog_.Get(); }
  const std::shared_ptr<Platform::AdInterstitial>& Ads() const { return ads_; }

 private:
  // --- opening ---
  void InitComponents();
  void InitListeners();
  void InitStyle();
  void InitAds();
  void InitAudio();

  // --- turns and outcome ---
  GameTurn& Playing();
  bool DialogShowing() const;
  // The view draws `result` on the next frame; a later action before then replaces it.
  void Show(TurnResult result);
  void UndoAction();
  void ShowOutcome(const TurnResult& result);
  // Tells the win dialog what the game brought (coins and chapters since it began) and what is next.
  void FillWinDialog(const TurnResult& result);
  // Tells the loss dialog the highest tile of the game.
  void FillLossDialog();
  void DisableGameInputs();
  void WinAction();
  void QuitAction();
  void QuitConfirmAction();
  void HandleOnAdClosed();
  Platform::Routine RedrawRoutine();
  Platform::Routine WinRoutine();
  Platform::Routine HandleOnAdClosedWaitRoutine();

  // --- dialogs of the settings and cards ---
  void OpenDialogAction(std::shared_ptr<CardView> card);
  // The card collection, copied from its template first if it has not been shown yet.
  Platform::SceneObject& CardDialogObject();

  // The chapter being played (the progress's); ArgumentError before the opening.
  const ChapterData& Chapter() const;

  Platform::NotCopied<GameBoardView> view_;
  Platform::NotCopied<std::optional<GameTurn>> turn_;
  // What the next redraw animates.
  Platform::NotCopied<std::optional<TurnResult>> pending_;
  // Under the canvas, where the card collection stands once it is copied.
  Platform::NotCopied<Commons::TemplateSlot> cardSlot_;
  Platform::NotCopied<Platform::Handle<Platform::SceneObject>> cardDialog_;
  // The application root: alive for the whole run.
  Platform::NotCopied<::Main*> main_;
  // The settings button attached by InitAudio; its panel holds the help, settings and choosers.
  Platform::NotCopied<Platform::Handle<SettingsButton>> settings_;
  Platform::NotCopied<std::shared_ptr<Platform::AdInterstitial>> ads_;
  // The interstitial shown by an undo is up until its closed event.
  Platform::NotCopied<bool> adShowing_;
  // ResourceStore::Arrivals() when the pictures were last looked for.
  Platform::NotCopied<unsigned> picturesLookedFor_;
};
