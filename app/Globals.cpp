/*
 * Builds a separate record on each call, so changing one leaves others alone.
 */
#include "app/Globals.h"

std::shared_ptr<ChapterData> Globals::DefaultLevel() {
  auto level = std::make_shared<ChapterData>();
  level->id = 101;
  level->require = 0;
  level->objective = 2048;
  level->unlimited = false;
  level->path = "Levels/f40";
  return level;
}
