// The browser fetches most chapters' pictures after the first frame: the map, the card collection
// and the win dialog opened before a chapter's pictures arrived show them once the page says they
// are there, and show no empty rectangle meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DialogsHost.h"
#include "GameScreenFixture.h"
#include "MenuScreenFixture.h"
#include "platform/core/Image.h"
#include "platform/core/ResourceStore.h"
#include "support/ResourceCopy.h"
#include "support/ScopedGlobals.h"

using Commons::SceneObjectExtensions;
using Platform::SceneObject;

namespace {

// A copy of the resources, made current, whose chapter pictures are held back until Arrive().
class LateChapter {
 public:
  explicit LateChapter(const std::string& chapter) : folder_(copy_.Path() / chapter), aside_(copy_.Path() / "aside") {
    std::filesystem::create_directory(aside_);
    Move(folder_, aside_);
    scoped_.Set(&Platform::ResourceStore::SetCurrent, &store_);
  }
  // The files are in place, but a screen sees them only once the store is told.
  void Land() { Move(aside_, folder_); }
  void Arrive() {
    Land();
    store_.FilesArrived();
  }

 private:
  static void Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from))
      if (entry.path().extension() == ".png") std::filesystem::rename(entry.path(), to / entry.path().filename());
  }
  TestSupport::ResourceCopy copy_;
  std::filesystem::path folder_;
  std::filesystem::path aside_;
  Platform::ResourceStore store_{copy_.Path()};
  TestSupport::ScopedGlobals scoped_;
};

// "path" of the picture shown, "hidden" for an image waiting for its picture, "empty" for an
// image drawn without a picture (a plain rectangle).
std::string Shows(SceneObject& go) {
  const auto* image = go.GetComponent<Platform::Image>();
  if (!image->sprite) return image->enabled ? "empty" : "hidden";
  return image->enabled ? image->sprite->Path() : "hidden " + image->sprite->Path();
}

class LateMapPictures : public ::testing::Test, public MenuScreenFixture {};

TEST_F(LateMapPictures, AnOpenAndALockedPageShowTheirPicturesOnceTheyArrive) {
  LateChapter late("Levels/f41");
  Open(Story({Chapter(1, 0, "Levels/f41"), Chapter(2, 1000, "Levels/f41")}));
  ASSERT_TRUE(errors.empty()) << errors.front();
  const char* open[] = {"WallpaperImage", "TileImage"};
  const char* locked[] = {"PreviewWallpaper", "PreviewImage"};
  for (const char* part : open) EXPECT_EQ(Shows(InPage(0, part)), "hidden") << part;
  Page(1);  // built while its pictures are missing, not on show yet
  for (const char* part : locked) EXPECT_EQ(Shows(InPage(1, part)), "hidden") << part;

  late.Land();
  driver.StepFrame();
  EXPECT_EQ(Shows(InPage(0, "WallpaperImage")), "hidden") << "not looked for again before the page says so";
  late.Arrive();
  driver.StepFrame();
  EXPECT_EQ(Shows(InPage(0, "WallpaperImage")), "Levels/f41/wallpaper");
  EXPECT_EQ(Shows(InPage(0, "TileImage")), "Levels/f41/0000");

  // The hidden page looks when it is shown.
  driver.Click("NextButton");
  driver.StepFrame();
  EXPECT_EQ(Shows(InPage(1, "PreviewWallpaper")), "Levels/f41/wallpaper");
  EXPECT_EQ(Shows(InPage(1, "PreviewImage")), "Levels/f41/0000");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(LateCardPictures, OpenCardsShowTheirPicturesOnceTheyArrive) {
  DialogsHost host;
  host.Prefs().SetString("pref.help_at_startup", "False");
  host.OpenScreen();
  LateChapter late(Globals::LEVEL->path);
  host.Prefs().SetInt("save.level_" + std::to_string(Globals::LEVEL->id), 4);
  host.Click(*host.screen, "CardsButton");
  host.driver.StepFrame();
  const auto& cards = host.cards->CardDialogCards;
  ASSERT_EQ(cards.size(), 12u);
  const auto pictures = [&](std::size_t card) {
    return Shows(SceneObjectExtensions::FindChild(*cards[card], "BaseImage")) + " " +
           Shows(SceneObjectExtensions::FindChild(*cards[card], "TileImage"));
  };
  EXPECT_EQ(pictures(1), "hidden hidden");

  late.Arrive();
  host.driver.StepFrame();
  EXPECT_EQ(pictures(1), Globals::LEVEL->path + "/0000 " + Globals::LEVEL->path + "/0002");
  EXPECT_EQ(pictures(2), Globals::LEVEL->path + "/0000 " + Globals::LEVEL->path + "/0004");
  EXPECT_EQ(DialogsHost::Text(*cards[3], "ObjectiveText"), "8") << "a locked card stays locked";
}

class LateWinPicture : public ::testing::Test, public GameScreenFixture {};

TEST_F(LateWinPicture, TheWinDialogShowsTheTileOnceItsPictureArrives) {
  LateChapter late("Levels/f41");
  Open(StoryChapter(102));  // objective 256
  SetBoard({{{128, 128, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Push(Platform::Key::Left);
  driver.StepSeconds(1.6f);
  SceneObject& dialog = *Screen().Objects().WinDialog1;
  ASSERT_TRUE(dialog.ActiveInHierarchy());
  SceneObject& tile = SceneObjectExtensions::FindChild(dialog, "TileImage");
  EXPECT_EQ(Shows(tile), "hidden");

  late.Arrive();
  driver.StepFrame();
  EXPECT_EQ(Shows(tile), "Levels/f41/0256");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
