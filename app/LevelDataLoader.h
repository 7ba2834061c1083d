#pragma once

#include <string>

#include "app/StoryData.h"

// Reads the story file anew on every call.
class LevelDataLoader {
 public:
  std::string JSONPath;

  LevelDataLoader();

  // The story from ResourceStore::Current(); ResourceError when it is missing or malformed.
  StoryData Load() const;
};
