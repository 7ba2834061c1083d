#pragma once

#include <string>

// One chapter of the story: one level with its objective tile, unlock price and picture folder.
// Held by shared_ptr in ActData so that Globals::LEVEL can point at the story's own record.
class ChapterData {
 public:
  int id = 0;
  int require = 0;
  int objective = 0;
  bool unlimited = false;
  std::string path;

  ChapterData() = default;

  // The picture behind the chapter, on the map and on the game screen.
  std::string Wallpaper() const { return path + "/wallpaper"; }
  // The objective label: a tile against the chapter's own goal ("32 / 128"); an endless chapter
  // has no goal, so the tile alone.
  std::string ObjectiveText(int tile) const {
    return unlimited ? std::to_string(tile) : std::to_string(tile) + " / " + std::to_string(objective);
  }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("require", require);
    v("objective", objective);
    v("unlimited", unlimited);
    v("path", path);
  }
};
