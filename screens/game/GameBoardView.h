#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/ChapterData.h"
#include "engine/Game.h"
#include "engine/Movement.h"
#include "platform/core/Errors.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sprite.h"
#include "screens/game/GameSceneProps.h"
#include "screens/game/GameSceneState.h"
#include "screens/game/GameSceneView.h"
#include "screens/game/GameTurn.h"

class SoundAudio;

// The board as the player sees and hears it: the cells, the undo button, the direction markers, the
// best tile beside the goal, and the slides, bonus labels, coins and sounds of what a turn did. It
// reads games and turn results; it never plays a turn.
class GameBoardView {
 public:
  // The chapter's colour, pictures and best-tile key; ArgumentError naming a chapter file that
  // cannot be read.
  void Load(std::shared_ptr<const ChapterData> chapter);
  // Looks up the screen's objects under `screen` and in the scene once, so that a turn needs no
  // search; NotFoundError naming an object the scene lacks.
  void Bind(Platform::SceneObject& screen);
  // The chapter's colour, wallpaper and goal.
  void Dress(Platform::SceneObject& screen);
  // The opening shade and the movers of the sliding tiles, labels, coins and markers.
  void ReadyAnimations();
  // Names the chapter's pictures and empties the cells until the first drawing.
  void ResetPictures();
  void SetSound(Platform::Handle<::SoundAudio> sound) { sound_ = sound; }

  // The cells, the undo button, the direction markers and the best tile of `game`.
  void Draw(const ProjectTesselle::Game& game);
  // What the action slid and merged, with its sound; nothing for an action that moved no tile.
  void Animate(const TurnResult& result);
  // The coins of a turn, at once.
  void RaiseCoins(const TurnResult& result);
  // The blocked direction's marker fades in and out.
  void ShowBlocked(ProjectTesselle::Movement move);
  void PlayWin();
  void PlayLoss();
  // Looks again for the pictures that were missing, and shows those that have arrived.
  void ShowArrivedPictures(const ProjectTesselle::Game& game);

  // The chapter's picture of a tile value.
  std::string TilePicturePath(std::int32_t value) const;
  const GameSceneView& Objects() const { return objects_; }
  const GameSceneState& Loaded() const { return state_; }
  const Platform::Handle<::SoundAudio>& Sound() const { return sound_; }
  // Seconds between a winning turn and its dialog: the coins' rise.
  float WinAnimationTime() const { return props_.WinAnimationTime; }

  // "{y}x{x}": row, then column.
  static std::string TileName(std::int32_t y, std::int32_t x);
  static std::string MovementName(ProjectTesselle::Movement move);

  // `object`, or NotFoundError naming it when a look-up of the opening found nothing or the
  // object has been destroyed since.
  static Platform::SceneObject& Need(const Platform::Handle<Platform::SceneObject>& object, const std::string& name);
  // The component T on `object`; NotFoundError naming both when it has none.
  template <class T>
  static T& ComponentOn(Platform::SceneObject& object);

 private:
  void DrawCells(const ProjectTesselle::Board& board);
  void DrawBest(const ProjectTesselle::Board& board);
  void DrawMarkers(const ProjectTesselle::Game& game);
  void DrawUndo(const ProjectTesselle::Game& game);
  void Slide(const TileSlide& slide);
  void RaiseBonus(const BoardTile& merged);
  void RaiseCoin(const BoardTile& tile);
  // The cell object; NotFoundError naming it when the scene has no such active cell.
  Platform::SceneObject& Cell(std::int32_t y, std::int32_t x) const;
  Platform::SceneObject& Marker(const std::string& name) const;
  // Screen pixels of a cell's centre, through the scene camera.
  Platform::Vec3 CellScreenPoint(std::int32_t y, std::int32_t x) const;
  const ChapterData& Chapter() const;

  // "Move Left/True" and the like: Globals::MARKER_MOVE filled in.
  static std::string MoveMarkerName(ProjectTesselle::Movement move, const std::string& text);
  // "Move Left/Wrong": Globals::MARKER_MOVE_WRONG filled in.
  static std::string WrongMarkerName(ProjectTesselle::Movement move);

  GameSceneProps props_;
  GameSceneState state_;
  GameSceneView objects_;
  std::shared_ptr<const ChapterData> chapter_;
  Platform::Handle<::SoundAudio> sound_;
  // The goal's label never goes down, not even when an undo takes the highest tile away.
  std::int32_t tileMaxReached_ = 0;
};

template <class T>
T& GameBoardView::ComponentOn(Platform::SceneObject& object) {
  T* found = object.GetComponent<T>();
  if (!found) throw Platform::NotFoundError(object.Name() + ": " + std::string(T::kTypeName));
  return *found;
}
