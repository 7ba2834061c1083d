/*
 * Plays the turns of the game screen. A direction from keys, mouse or finger is dropped while
 * something covers the board, then checked against the model's available moves and played on the
 * engine. The new Model is spoken, drawn by a routine and handed to the progress, whose outcome
 * leads to coins, a win or a loss. Undo replaces Model in the same way but records no turn.
 * InitComponents has to run before the first turn, because the dialogs are filled through the
 * components it attaches.
 */
#include <algorithm>
#include <string>

#include "app/CardView.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "app/Progress.h"
#include "commons/SceneObjectExtensions.h"
#include "commons/inputs/InputDetector.h"
#include "commons/inputs/KeysArrowDetector.h"
#include "commons/inputs/MouseSwipeDetectorDiagonal.h"
#include "commons/inputs/TouchSwipeDetector.h"
#include "commons/ui/BringToFront.h"
#include "dialogs/LooseDialog.h"
#include "dialogs/QuitDialog.h"
#include "dialogs/SettingsButton.h"
#include "dialogs/SettingsPanel.h"
#include "dialogs/Speech.h"
#include "dialogs/WinDialog1.h"
#include "engine/GameTurnInput.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/core/Handle.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "screens/game/GameScene.h"
#include "screens/game/MoveSpeech.h"
#include "services/SoundAudio.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;
using ProjectTesselle::Item;
using ProjectTesselle::Movement;

namespace {

// Every input path (keys, mouse, finger) plays through the same guarded action.
template <class Detector>
void BindDirections(Detector& detector, GameScene* screen) {
  // The callbacks hold a bare pointer to the screen, so a detector must not fire once the screen
  // is gone.
  detector.Left = [screen] { screen->DirectionAction(Movement::Left); };
  detector.Right = [screen] { screen->DirectionAction(Movement::Right); };
  detector.Up = [screen] { screen->DirectionAction(Movement::Up); };
  detector.Down = [screen] { screen->DirectionAction(Movement::Down); };
}

}  // namespace

// The dialogs start hidden because DialogShowing takes an active one as covering the board, which
// would block every direction.
void GameScene::InitComponents() {
  SceneObject& quit = Need(view.QuitDialog, "QuitDialog");
  quit.SetActive(false);
  quit.AddComponent<Commons::UI::BringToFront>();
  quit.AddComponent<::QuitDialog>().QuitAction = [this] { QuitConfirmAction(); };

  SceneObject& loose = Need(view.LooseDialog, "LooseDialog");
  loose.SetActive(false);
  auto& looseDialog = loose.AddComponent<::LooseDialog>();
  // Accepting the loss ends the game just as quitting does; cancelling takes back the losing turn.
  looseDialog.ConfirmAction = [this] { QuitConfirmAction(); };
  looseDialog.CancelAction = [this] { UndoAction(); };

  SceneObject& win = Need(view.WinDialog1, "WinDialog1");
  win.SetActive(false);
  win.AddComponent<::WinDialog1>().Action = [this] { WinAction(); };

  TileMoveTemplate = &SceneObjectExtensions::FindChild(Object(), "TileMovePrefab", true);
  TileMoveTemplate->SetActive(false);

  // The card collection of the chapter being played.
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(Object(), "CardsButton", false), [this] {
    // Built anew at each click from the chapter being played.
    auto card = std::make_shared<CardView>();
    card->locked = true;
    card->id = Chapter().id;
    card->path = Chapter().path;
    card->objective = 0;
    OpenDialogAction(card);
  });
}

// Only directions pass through the BoardCovered guard; the buttons call their actions directly.
void GameScene::InitListeners() {
  SceneObject& own = Object();
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(own, "QuitButton", false), [this] { QuitAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(own, "UndoButton", false), [this] { UndoAction(); });
  SceneObjectExtensions::OnClick(SceneObjectExtensions::FindChild(own, "GameHelpButton", false),
                                 [this] { HelpOpenAction(); });

  SceneObject& board = SceneObjectExtensions::FindChild(view.UICanvas.Get(), "UIBoard", false);
  BindDirections(board.AddComponent<Commons::Inputs::KeysArrowDetector>(), this);
  BindDirections(board.AddComponent<Commons::Inputs::MouseSwipeDetectorDiagonal>(), this);
  // A phone's fingers arrive as touches, never as the pointer: read them over the board too.
  SceneObject& touchBoard = SceneObjectExtensions::FindChild(own, "TouchBoard", false);
  BindDirections(touchBoard.AddComponent<Commons::Inputs::TouchSwipeDetector>(), this);
}

// Closing the ad leads to HandleOnAdClosed, which frees the board and later loads the next ad.
void GameScene::InitAds() {
  Ads = Main->Ads->RequestInterstitial("InterstitialAd Undo");
  // The interstitial may outlive the scene.
  Ads->AddAdClosedHandler([self = Platform::Handle<GameScene>(this)] {
    if (self) self->HandleOnAdClosed();
  });
}

void GameScene::MoveAction(Movement move) {
  // A reference into Model, so after Core->Turn it would show the new turn's moves, not those
  // checked here.
  const auto& moves = Model.AvailableMoves;
  // A blocked direction leaves the engine, Model and the progress untouched: the player only gets
  // the marker, the sound and the spoken text.
  if (std::find(moves.begin(), moves.end(), move) == moves.end()) {
    StartMoveWrongAnimation(move);
    if (SoundAudio) SoundAudio->PlayWrong();
    Speech::Say(Speech::Text("SPEAK_BLOCKED"));
    return;
  }
  // Has to come before Core->Turn, since ModelBoard() gives the new turn's board afterwards.
  const MoveSpeech::Values before = MoveSpeech::ValuesOf(ModelBoard());
  ProjectTesselle::GameTurnInput input;
  input.Move = move;
  Model = Core->Turn(input);
  Speech::Say(MoveSpeech::Turn(move, before, ModelBoard()));
  Speech::ShowBoard(MoveSpeech::BoardText(ModelBoard()));
  StartRoutine(UpdateScreenRoutine());
  // Comes after Model is replaced, because the outcome and the dialogs are worked out from the new
  // board.
  CheckBonusWinOrLoss();
}

// A direction given while the board is covered is dropped, not kept for later.
void GameScene::DirectionAction(Movement move) {
  if (BoardCovered()) return;
  MoveAction(move);
}

// UndoAction sets adShowing and HandleOnAdClosed clears it.
bool GameScene::BoardCovered() const { return adShowing || DialogShowing(); }

// Empty handles are skipped, so a dialog that was never opened or found counts as not showing.
bool GameScene::DialogShowing() const {
  for (const SceneObject* dialog :
       {view.QuitDialog.Get(), view.LooseDialog.Get(), view.WinDialog1.Get(), CardDialog.Get()})
    if (dialog != nullptr && dialog->ActiveInHierarchy()) return true;
  if (Settings != nullptr && Settings->settings != nullptr) {
    // The panel hides each of its dialogs at set-up; one that is on is showing.
    const SceneObject& panel = Settings->settings->Object();
    // Tests the child's own flag, unlike the dialogs above, which must be active along with their
    // parents.
    for (std::size_t i = 0; i < panel.ChildCount(); ++i)
      if (panel.Child(i).ActiveSelf()) return true;
  }
  return false;
}

// The undo does not wait for the ad, and with none loaded it is played all the same.
void GameScene::UndoAction() {
  if (Ads && Ads->IsLoaded()) {
    Ads->Show();
    adShowing = true;
  }
  Model = Core->Undo();
  // Keeps the undone board as the game in progress, so that resuming does not bring back the turn
  // just taken back.
  Main->Progress->KeepGame(*Core, Model);
  Speech::Say(Speech::Text("SPEAK_UNDONE") + " " + MoveSpeech::Highest(ModelBoard()));
  Speech::ShowBoard(MoveSpeech::BoardText(ModelBoard()));
  // From the top bar, under the loss dialog: a board with a move again is no longer lost.
  if (!HasLost() && view.LooseDialog != nullptr) view.LooseDialog->SetActive(false);
  StartRoutine(UpdateScreenRoutine());
}

// RecordTurn comes first because everything below follows its outcome. A win takes precedence over
// a new best, so a turn that is both gets the win's coins only.
void GameScene::CheckBonusWinOrLoss() {
  const TurnOutcome outcome = Main->Progress->RecordTurn(*Core, Model);
  if (outcome.won) {
    FillWinDialog(outcome);
    if (SoundAudio) SoundAudio->PlayWin();
    CreateWinAnimations();
    // The win dialog opens only after WinAnimationTime and does not cover the board until then, so
    // the inputs are removed now.
    DisableGameInputs();
    StartRoutine(WinRoutine());
  } else if (outcome.newBest) {
    // The comparison is strict: a best equal to the threshold gets no coins.
    if (StoredBest() > Globals::ACHIV_NEWTILE_ANIM_THRESHOLD) CreateNewMaxTileAnimations();
  }
  // A win that fills the board is still a win: its dialog follows, and "No moves left" with its undo
  // would take the winning move back.
  if (outcome.lost) {
    if (SoundAudio) SoundAudio->PlayLoss();
    FillLossDialog();
    Need(view.LooseDialog, "LooseDialog").SetActive(true);
  }
}

// Reads the same list that MoveAction checks, so a lost board is one where every direction is
// blocked.
bool GameScene::HasLost() const { return Model.AvailableMoves.empty(); }

// True when at least one cell carries the engine's moved mark; a board without marks gives false.
bool GameScene::HasMoved() const {
  bool moved = false;
  ForEachIn2DArray(ModelBoard(),
                   [&moved](const Item& cell, std::int32_t, std::int32_t) { moved = moved || cell.Moved; });
  return moved;
}

bool GameScene::HasMerged() const {
  bool merged = false;
  ForEachIn2DArray(ModelBoard(),
                   [&merged](const Item& cell, std::int32_t, std::int32_t) { merged = merged || cell.Merged; });
  return merged;
}

// Fills the dialog while it is still hidden; WinRoutine shows it later.
void GameScene::FillWinDialog(const TurnOutcome& outcome) {
  auto& dialog = ComponentOn<::WinDialog1>(Need(view.WinDialog1, "WinDialog1"));
  const std::int32_t tile = HighestTile();
  dialog.Tile = tile;
  dialog.TileSprite = TileSpritePath(tile);
  // The whole game's, not the winning turn's alone.
  dialog.Coins = Main->Progress->CoinsThisGame();
  dialog.Opened = Main->Progress->OpenedThisGame();
  dialog.Next = outcome.next;
}

// Called just before the dialog is activated, so its fields are set by the time it shows.
void GameScene::FillLossDialog() {
  auto& dialog = ComponentOn<::LooseDialog>(Need(view.LooseDialog, "LooseDialog"));
  dialog.HighestTile = HighestTile();
  dialog.TileSprite = TileSpritePath(dialog.HighestTile);
}

// Gives 0 for a board without tiles.
std::int32_t GameScene::HighestTile() const {
  std::int32_t top = 0;
  ForEachIn2DArray(ModelBoard(),
                   [&top](const Item& cell, std::int32_t, std::int32_t) { top = std::max(top, cell.Value); });
  return top;
}

// A value without a sprite name falls back to the picture for 0, so the path always ends in a name
// from the table. The entry for 0 must therefore exist.
std::string GameScene::TileSpritePath(std::int32_t value) const {
  const std::string* sprite = Globals::VALUES_TO_SPRITES.Find(value);
  return Chapter().path + "/" + (sprite ? *sprite : Globals::VALUES_TO_SPRITES.At(0));
}

// The chapter's saved best, which may come from an earlier game, unlike HighestTile, which reads
// the current board.
std::int32_t GameScene::StoredBest() const { return Progress::Best(Chapter().id); }

// Nothing here adds the detectors back; the scene that WinAction loads binds its own.
void GameScene::DisableGameInputs() {
  for (auto* detector : Object().GetComponentsInChildren<Commons::Inputs::InputDetector>(false))
    SceneObject::Destroy(*detector);
}

// LEVEL is set before the load, since the game scene about to open plays the chapter it names.
void GameScene::WinAction() {
  Globals::LEVEL = Main->NextLevel(Chapter());
  Platform::Runtime::Current().LoadScene(Globals::SCENE_GAME);
}

// Only asks: the game goes on unchanged until QuitConfirmAction runs.
void GameScene::QuitAction() { Need(view.QuitDialog, "QuitDialog").SetActive(true); }

void GameScene::QuitConfirmAction() {
  // Given up: the chapter starts afresh next time.
  Main->Progress->EndGame();
  Core->State = ProjectTesselle::GameState::Loss;
  Platform::Runtime::Current().LoadScene(Globals::SCENE_MAP);
}

void GameScene::QuitCancelAction() { Need(view.QuitDialog, "QuitDialog").SetActive(false); }

// Directions work again at once; only the loading of the next ad waits.
void GameScene::HandleOnAdClosed() {
  adShowing = false;
  StartRoutine(HandleOnAdClosedWaitRoutine());
}

// With the default props the dialog comes 1.5 seconds after the winning turn, as long as a coin
// animation lives.
Platform::Routine GameScene::WinRoutine() {
  co_await Platform::WaitSeconds(props.WinAnimationTime);
  // A win that filled the board also opened the loss dialog; the win supersedes it, so nothing
  // covers the way to the next chapter.
  if (view.LooseDialog != nullptr) view.LooseDialog->SetActive(false);
  Need(view.WinDialog1, "WinDialog1").SetActive(true);
}

Platform::Routine GameScene::HandleOnAdClosedWaitRoutine() {
  co_await Platform::WaitSeconds(Globals::TIME_BETWEEN_ADS);
  if (Ads) Ads->LoadAd(Main->Ads->BuildRequest());
}
