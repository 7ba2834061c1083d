#pragma once

#include <map>
#include <string>

#include "engine/Movement.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

// The scene objects the game screen works with, looked up once when it opens so that a turn
// needs no search of the scene.
class GameSceneView {
 public:
  Platform::Handle<Platform::SceneObject> Camera;
  Platform::Handle<Platform::SceneObject> UICanvas;
  Platform::Handle<Platform::SceneObject> BackgroundSprite;
  Platform::Handle<Platform::SceneObject> WallpaperSprite;
  Platform::Handle<Platform::SceneObject> CompletionValue;
  Platform::Handle<Platform::SceneObject> CompletionPreviewImage;
  Platform::Handle<Platform::SceneObject> UndoButton;
  Platform::Handle<Platform::SceneObject> Badge0;
  Platform::Handle<Platform::SceneObject> Badge1;
  Platform::Handle<Platform::SceneObject> QuitDialog;
  Platform::Handle<Platform::SceneObject> BonusAnimation;
  Platform::Handle<Platform::SceneObject> WinAnimation;
  Platform::Handle<Platform::SceneObject> TileMoveTemplate;
  // The sixteen cells by name, "0x0" to "3x3".
  std::map<std::string, Platform::Handle<Platform::SceneObject>> TileObjects;
  // "Move Left/True", "Move Left/False", ... : the direction markers.
  std::map<std::string, Platform::Handle<Platform::SceneObject>> GameMoves;
  // The four wrong-move markers, "Move Left/Wrong" and so on.
  std::map<ProjectTesselle::Movement, Platform::Handle<Platform::SceneObject>> GameWrong;
  Platform::Handle<Platform::SceneObject> LooseDialog;
  Platform::Handle<Platform::SceneObject> WinDialog1;

  GameSceneView() {}
};
