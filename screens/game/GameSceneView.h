#pragma once

#include <map>
#include <string>

#include "engine/Movement.h"

namespace Platform {
class SceneObject;
}

// The scene objects the game screen works with, looked up once when it opens so that a turn
// needs no search of the scene.
class GameSceneView {
 public:
  Platform::SceneObject* Camera = nullptr;
  Platform::SceneObject* UICanvas = nullptr;
  Platform::SceneObject* BackgroundSprite = nullptr;
  Platform::SceneObject* WallpaperSprite = nullptr;
  Platform::SceneObject* CompletionValue = nullptr;
  Platform::SceneObject* CompletionPreviewImage = nullptr;
  Platform::SceneObject* UndoButton = nullptr;
  Platform::SceneObject* Badge0 = nullptr;
  Platform::SceneObject* Badge1 = nullptr;
  Platform::SceneObject* QuitDialog = nullptr;
  Platform::SceneObject* BonusAnimation = nullptr;
  // The sixteen cells by name, "0x0" to "3x3".
  std::map<std::string, Platform::SceneObject*> TileObjects;
  // "Move Left/True", "Move Left/False", ... : the direction markers.
  std::map<std::string, Platform::SceneObject*> GameMoves;
  // The four wrong-move markers, "Move Left/Wrong" and so on.
  std::map<ProjectTesselle::Movement, Platform::SceneObject*> GameWrong;
  Platform::SceneObject* LooseDialog = nullptr;
  Platform::SceneObject* WinDialog1 = nullptr;

  GameSceneView() {}
};
