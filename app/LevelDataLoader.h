#pragma once

#include <string>

#include "app/LevelData.h"
#include "app/StoryData.h"

// Reads the story file anew on every call.
class LevelDataLoader {
 public:
  std::string JSONPath;

  LevelDataLoader();

  // The story from ResourceStore::Current(); ResourceError when it is missing or malformed.
  StoryData Load() const;

  // A chapter folder's colour file (chapterPath + "/data"). One damaged chapter must not take the
  // map or the game screen with it: a missing or malformed file, or a colour that is not six hex
  // digits, is logged naming the file and gives a plain light background.
  static LevelData LoadChapter(const std::string& chapterPath);
};
