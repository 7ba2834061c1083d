#include "app/LevelDataLoader.h"

#include "platform/core/RecordMapper.h"

LevelDataLoader::LevelDataLoader() : JSONPath("levels") {}

StoryData LevelDataLoader::Load() const { return Platform::RecordMapper::LoadResource<StoryData>(JSONPath); }
