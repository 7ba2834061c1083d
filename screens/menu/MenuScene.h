#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "app/ChapterData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/NotCopied.h"
#include "screens/menu/MenuPage.h"
#include "screens/menu/MenuSceneState.h"

class Main;
namespace Platform {
class SceneObject;
class TextLabel;
}  // namespace Platform

// The chapter map: one page per chapter of the story, one shown at a time, with the player's coins
// and buttons to step between the pages. Built from the progress saved when the scene opens: the
// page it opens on (the chapter last played, or one a win has just opened) then, each other page
// when it is first shown; starting a chapter loads the game
// screen.
class MenuScene : public Platform::ComponentOf<MenuScene> {
 public:
  static constexpr std::string_view kTypeName = "MenuScene";

  // All of it is built when the map opens, and a copy starts unbuilt: pages and buttons belong to
  // the original's scene.
  Platform::NotCopied<MenuSceneState> state;
  // The application root: alive for the whole run.
  Platform::NotCopied<::Main*> Main;
  // Every chapter's page, in story order.
  Platform::NotCopied<std::vector<MenuPage>> levels;
  Platform::NotCopied<int> index;
  Platform::NotCopied<Platform::Handle<Platform::SceneObject>> NextButton;
  Platform::NotCopied<Platform::Handle<Platform::SceneObject>> PrevButton;
  // The pages' parent and the two templates they are copied from (hidden).
  Platform::NotCopied<Platform::Handle<Platform::SceneObject>> Pages;
  Platform::NotCopied<Platform::Handle<Platform::SceneObject>> LockedPrefab;
  Platform::NotCopied<Platform::Handle<Platform::SceneObject>> UnlockedPrefab;

  void OnStart() override;
  void OnFrame() override;

  // Makes `level` the chapter to play and loads the game screen.
  void StartAction(std::shared_ptr<ChapterData> level);
  void NextAction();
  void PrevAction();

  // Fills the page indicator with one dot for each of `count` pages, the one at `position` marked.
  static void ShowPosition(Platform::SceneObject& indicator, int position, int count);

  // The page at `position`, built (and translated) first if it has not been shown yet.
  Platform::SceneObject& PageAt(int position);

 private:
  // Starts decoding the opening page's wallpaper on another core while the map is built.
  void DecodeAhead() const;
  void buildMap();
  // The page the map opens on: Progress::MapChapter()'s, or the first when that one is locked.
  int OpeningPage() const;
  // Copies the locked or unlocked template for the page at `position` and fills it in.
  Platform::SceneObject& BuildPage(int position);
  void FillLocked(Platform::SceneObject& page, const MenuPage& level);
  void FillUnlocked(Platform::SceneObject& page, const MenuPage& level);
  // Tags the page's name labels with the chapter's and the act's translation keys.
  static void NameChapter(Platform::SceneObject& page, const MenuPage& level);
  void InitAudio();
  // Shows page `to` instead of page `from`.
  void ShowPage(int from, int to);
  // An active object of this scene named exactly `name`; NotFoundError naming it otherwise.
  Platform::SceneObject& FindInScene(std::string_view name) const;
};
