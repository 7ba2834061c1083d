#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/Globals.h"
#include "commons/TemplateSlot.h"
#include "engine/Board.h"
#include "engine/Game.h"
#include "engine/GameManager.h"
#include "engine/Item.h"
#include "engine/Movement.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sprite.h"
#include "screens/game/GameSceneProps.h"
#include "screens/game/GameSceneState.h"
#include "screens/game/GameSceneView.h"

namespace Platform {
class AdInterstitial;
}  // namespace Platform
class CardView;
class ChapterData;
class Main;
class TurnOutcome;
class SoundAudio;

// The game screen: plays the chapter in Globals::LEVEL (through the progress, which keeps it as the
// chapter being played). Opens when it first runs (binds the scene,
// attaches the dialogs, detectors and animations, starts a game), then turns directions into
// turns, redraws the board one frame later and decides the chapter's outcome.
//
// The source is split by concern: GameScene.cpp (opening and view), GameSceneDrawing.cpp,
// GameSceneTurns.cpp (turns, outcome, dialogs, ads) and GameSceneAnimations.cpp.
class SettingsButton;

class GameScene : public Platform::ComponentOf<GameScene> {
 public:
  static constexpr std::string_view kTypeName = "GameScene";

  GameScene() = default;
  // Everything a screen holds is built when it opens: a copy starts empty and opens on its own.
  GameScene(const GameScene& other) : Platform::ComponentOf<GameScene>(other) {}

  // What the screen loaded and bound when it opened, and the latest snapshot of the engine (the
  // tests read them, and put boards on the engine through Core).
  GameSceneState state;
  GameSceneView view;
  // The application root's engine: alive for the whole run, so a plain pointer.
  ProjectTesselle::GameManager* Core = nullptr;
  ProjectTesselle::Game Model;
  Platform::Handle<::SoundAudio> SoundAudio;
  Platform::Handle<Platform::SceneObject> TileMoveTemplate;
  Platform::Handle<Platform::SceneObject> WinAnimation;
  // The card collection, once the cards button has shown it.
  Platform::Handle<Platform::SceneObject> CardDialog;
  std::shared_ptr<Platform::AdInterstitial> Ads;

  void OnStart() override;
  void OnFrame() override;

  // A direction from the keys or a swipe: a turn of the engine, or the wrong-move marker.
  void MoveAction(ProjectTesselle::Movement move);
  // Redraws the board from Model on the next frame (after a turn, an undo or a board put on the
  // engine).
  void UpdateScreenAfterAction();
  // A direction from a detector: MoveAction, unless a dialog or an ad is over the board. The one
  // rule for keys, mouse and fingers alike.
  void DirectionAction(ProjectTesselle::Movement move);
  bool BoardCovered() const;

  // "{y}x{x}": row, then column.
  static std::string TileName(std::int32_t y, std::int32_t x);
  static std::string MovementName(ProjectTesselle::Movement move);

 private:
  GameSceneProps props;
  // Under the canvas, where the card collection stands once it is copied.
  Commons::TemplateSlot cardSlot;
  // The application root: alive for the whole run.
  ::Main* Main = nullptr;
  // The settings button attached by InitAudio; its panel holds the help, settings and choosers.
  Platform::Handle<SettingsButton> Settings;
  std::int32_t tileMaxReached = 0;
  // The interstitial shown by an undo is up until its closed event.
  bool adShowing = false;
  // ResourceStore::Arrivals() when the pictures were last looked for.
  unsigned picturesLookedFor = 0;

  // --- opening ---
  void LoadData();
  void InitBindView();
  void InitComponents();
  void InitListeners();
  void InitStyle();
  void InitAnimations();
  void InitActions();
  void InitAds();
  void InitAudio();
  void LoadSprites();
  void StartGame();
  void InitSprites();
  // The chapter's pictures that were missing when the screen opened, shown once they have arrived.
  void ShowArrivedPictures();

  // --- drawing ---
  void UpdateSprites();
  void UpdateScore();
  void UpdateMoves();
  void UpdateButtons();
  Platform::Routine UpdateScreenRoutine();

  // --- turns and outcome ---
  bool DialogShowing() const;
  void UndoAction();
  void CheckBonusWinOrLoss();
  bool HasLost() const;
  bool HasMoved() const;
  bool HasMerged() const;
  // Tells the win dialog what the game brought (coins and chapters since it began) and what is next.
  void FillWinDialog(const TurnOutcome& outcome);
  // Tells the loss dialog the highest tile of the game.
  void FillLossDialog();
  void DisableGameInputs();
  void WinAction();
  void QuitAction();
  void QuitConfirmAction();
  void QuitCancelAction();
  void HandleOnAdClosed();
  Platform::Routine WinRoutine();
  Platform::Routine HandleOnAdClosedWaitRoutine();

  // --- dialogs of the settings and cards ---
  void OpenDialogAction(std::shared_ptr<CardView> card);
  // The card collection, copied from its template first if it has not been shown yet.
  Platform::SceneObject& CardDialogObject();
  void HelpOpenAction();

  // --- animations ---
  void CreateMoveAnimations();
  Platform::SceneObject& InitMoveAnimations(std::shared_ptr<Platform::Sprite> sprite, Platform::SceneObject& originGO,
                                            Platform::SceneObject& destinGO);
  void CreateBonusAnimations();
  void CreateCoinAnimations(const ProjectTesselle::Item& item, std::int32_t y, std::int32_t x);
  void CreateNewMaxTileAnimations();
  void CreateWinAnimations();
  void StartMoveWrongAnimation(ProjectTesselle::Movement move);

  // --- board helpers ---
  // The cell object; NotFoundError naming it when the scene has no such active cell.
  Platform::SceneObject& GetTile(std::int32_t y, std::int32_t x) const;
  // "Move Left/True" and the like: Globals::MARKER_MOVE filled in.
  static std::string MoveMarkerName(ProjectTesselle::Movement move, const std::string& text);
  // "Move Left/Wrong": Globals::MARKER_MOVE_WRONG filled in.
  static std::string WrongMarkerName(ProjectTesselle::Movement move);

  // Calls action(cell, y, x) for the 4 by 4 cells, row by row, whatever the matrix's own size.
  template <class Matrix, class Action>
  static void ForEachIn2DArray(Matrix& matrix, Action action);

  // The board of the latest snapshot; ArgumentError before a game has started.
  ProjectTesselle::Board& ModelBoard() const;
  // `object`, or NotFoundError naming it when a look-up of the opening found nothing or the
  // object has been destroyed since.
  static Platform::SceneObject& Need(const Platform::Handle<Platform::SceneObject>& object, const std::string& name);
  Platform::SceneObject& UICanvasObject() const;
  // The component T on `object`; NotFoundError naming both when it has none.
  template <class T>
  static T& ComponentOn(Platform::SceneObject& object);
  // Screen pixels of a cell's centre, through the scene camera.
  Platform::Vec3 CellScreenPoint(std::int32_t y, std::int32_t x) const;
  std::int32_t StoredBest() const;
  // The highest tile on the board of the latest snapshot.
  std::int32_t HighestTile() const;
  // The chapter's picture of a tile value.
  std::string TileSpritePath(std::int32_t value) const;
  // The chapter being played (the progress's); ArgumentError before the opening.
  const ChapterData& Chapter() const;
};

template <class T>
T& GameScene::ComponentOn(Platform::SceneObject& object) {
  T* found = object.GetComponent<T>();
  if (!found) throw Platform::NotFoundError(object.Name() + ": " + std::string(T::kTypeName));
  return *found;
}

template <class Matrix, class Action>
void GameScene::ForEachIn2DArray(Matrix& matrix, Action action) {
  for (std::int32_t y = 0; y < Globals::HEIGHT; ++y)
    for (std::int32_t x = 0; x < Globals::WIDTH; ++x) action(matrix.At(y, x), y, x);
}
