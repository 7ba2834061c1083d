#include "screens/OpeningContent.h"

#include "app/ChapterData.h"
#include "platform/core/Sprite.h"

std::vector<std::string> GamePictures(const ChapterData& chapter) {
  // What the game screen shows of its own, whatever the chapter, then the chapter's.
  return {"Game/board", "Game/panel", chapter.Wallpaper()};
}

void DecodeAhead(const std::vector<std::string>& pictures) {
  for (const std::string& path : pictures)
    if (auto picture = Platform::Sprite::Load(path)) picture->DecodeAhead();
}
