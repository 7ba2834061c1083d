/*
 * Loads the story and the chapter colours with two different attitudes to failure. Load lets
 * errors out to its caller, while LoadChapter turns the three error types it expects into a log
 * line and a usable default.
 */
#include "app/LevelDataLoader.h"

#include "commons/ui/ColorHelper.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/RecordMapper.h"

LevelDataLoader::LevelDataLoader() : JSONPath("levels") {}

StoryData LevelDataLoader::Load() const { return Platform::RecordMapper::LoadResource<StoryData>(JSONPath); }

LevelData LevelDataLoader::LoadChapter(const std::string& chapterPath) {
  const std::string path = chapterPath + "/data";
  try {
    LevelData data = Platform::RecordMapper::LoadResource<LevelData>(path);
    // The result is dropped on purpose: parsing here makes a bad colour throw inside the try, not
    // later in a caller.
    Commons::UI::ColorHelper::HEXToRGB(data.color);
    return data;
  } catch (const Platform::ArgumentError& e) {  // the colour
    Platform::Log::Error(path + ": color: " + e.what() + "; the chapter shows a plain background");
  } catch (const Platform::FormatError& e) {
    Platform::Log::Error(path + ": color: " + e.what() + "; the chapter shows a plain background");
  } catch (const Platform::ResourceError& e) {
    Platform::Log::Error(std::string(e.what()) + "; the chapter shows a plain background");
  }
  LevelData plain;
  plain.color = "F2F2F2";
  return plain;
}
