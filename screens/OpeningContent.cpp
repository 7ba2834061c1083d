#include "screens/OpeningContent.h"

#include <exception>

#include "app/LevelDataLoader.h"
#include "app/Main.h"
#include "app/PlayerPrefsHelper.h"
#include "app/ThemeDataloader.h"
#include "dialogs/SettingsButton.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Sprite.h"

std::vector<std::string> OpeningContent() {
  std::vector<std::string> files = {Main::kAdsFile, ThemeDataloader().JSONPath, LevelDataLoader().JSONPath};
  // Not set yet on the first run, when the help opens by itself too.
  const bool help = Platform::PreferenceStore::Current().GetString(PlayerPrefsHelper::HELP_AT_STARTUP).empty() ||
                    PlayerPrefsHelper::GetBool(PlayerPrefsHelper::HELP_AT_STARTUP);
  if (help) files.emplace_back(SettingsButton::kTemplate);
  return files;
}

namespace {
// What the game screen shows of its own, whatever the chapter.
const std::vector<std::string> kGameFrame = {"Game/board", "Game/panel"};
}  // namespace

std::vector<std::string> OpeningPictures(const std::string& scene) {
  if (scene != "Game" && scene != "Menu") return {};
  try {
    const StoryData story = LevelDataLoader().Load();
    if (scene == "Game") return GamePictures(*LastPlayedChapter(story));
    const std::string wallpaper = MapWallpaper(story);
    return wallpaper.empty() ? std::vector<std::string>() : std::vector<std::string>{wallpaper};
  } catch (const std::exception&) {
    // Only a head start is lost: the screen's own load of the same file says what is wrong.
    return scene == "Game" ? kGameFrame : std::vector<std::string>();
  }
}

std::vector<std::string> GamePictures(const ChapterData& chapter) {
  std::vector<std::string> pictures = kGameFrame;
  pictures.push_back(chapter.Wallpaper());
  return pictures;
}

std::string MapWallpaper(const StoryData& story) { return LastPlayedChapter(story)->Wallpaper(); }

void DecodeOpeningPictures(const std::string& scene) { DecodeAhead(OpeningPictures(scene)); }

void DecodeAhead(const std::vector<std::string>& pictures) {
  for (const std::string& path : pictures)
    if (auto picture = Platform::Sprite::Load(path)) picture->DecodeAhead();
}
