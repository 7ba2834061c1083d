#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/LevelData.h"
#include "platform/core/Sprite.h"

// What the game screen loads for its chapter when it opens.
class GameSceneState {
 public:
  // Tile value (0, 2, ... 2048) to the chapter's picture; nullptr where the folder has none.
  std::map<std::int32_t, std::shared_ptr<Platform::Sprite>> TileSprites;
  std::map<std::int32_t, std::shared_ptr<Platform::Sprite>> PreviewSprites;
  // Preference key of the chapter's best tile: "save.level_" + id.
  std::string levelId;
  LevelData levelData;

  GameSceneState() {}
};
