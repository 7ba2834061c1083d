#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/LevelData.h"
#include "platform/core/Sprite.h"

// A chapter's pictures by tile value (0, 2, ... 2048), each found when first asked for: a game
// opens showing two or three of its twelve tiles, and finding a picture reads its file's header.
class TilePictures {
 public:
  void Clear() { pictures_.clear(); }
  void Name(std::int32_t value, std::string path) { pictures_[value] = {std::move(path), nullptr, false}; }
  std::size_t Size() const { return pictures_.size(); }
  // Looks again, when next asked, for the pictures that were missing.
  void Retry() {
    for (auto& [value, entry] : pictures_)
      if (!entry.sprite) entry.found = false;
  }
  // nullptr for a value without a name, or whose picture the folder does not have. Finding is
  // only caching, so a const table finds too.
  std::shared_ptr<Platform::Sprite> Get(std::int32_t value) const {
    auto it = pictures_.find(value);
    if (it == pictures_.end()) return nullptr;
    const Entry& entry = it->second;
    if (!entry.found) {
      entry.sprite = Platform::Sprite::Load(entry.path);
      entry.found = true;
    }
    return entry.sprite;
  }

 private:
  struct Entry {
    std::string path;
    mutable std::shared_ptr<Platform::Sprite> sprite;
    mutable bool found = false;
  };
  std::map<std::int32_t, Entry> pictures_;
};

// What the game screen loads for its chapter when it opens.
class GameSceneState {
 public:
  TilePictures TileSprites;
  TilePictures PreviewSprites;
  // Preference key of the chapter's best tile: "save.level_" + id.
  std::string levelId;
  LevelData levelData;

  GameSceneState() {}
};
