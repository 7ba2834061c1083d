#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/ActData.h"
#include "app/ChapterData.h"
#include "commons/lang/InsertionOrderedMap.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "screens/menu/MenuSceneState.h"

class Main;
namespace Platform {
class SceneObject;
class TextLabel;
}  // namespace Platform

// The chapter map: one page per chapter of the story, one shown at a time, with the player's coins
// and buttons to step between the pages. Built once when the scene opens, from the progress saved
// at that moment; starting a chapter loads the game screen.
class MenuScene : public Platform::ComponentOf<MenuScene> {
 public:
  static constexpr std::string_view kTypeName = "MenuScene";

  MenuScene() = default;
  // A copy starts unbuilt: pages and buttons belong to the original's scene.
  MenuScene(const MenuScene& other) : Platform::ComponentOf<MenuScene>(other) {}

  MenuSceneState state;
  // The application root: alive for the whole run.
  ::Main* Main = nullptr;
  // Every page with its chapter (the story's own record), in story order.
  Commons::Lang::InsertionOrderedMap<Platform::Handle<Platform::SceneObject>, std::shared_ptr<ChapterData>> levels;
  int index = 0;
  Platform::Handle<Platform::SceneObject> NextButton;
  Platform::Handle<Platform::SceneObject> PrevButton;

  void OnStart() override;
  void OnFrame() override;

  // Makes `level` the chapter to play and loads the game screen.
  void StartAction(std::shared_ptr<ChapterData> level);
  void NextAction();
  void PrevAction();

  // " o" for the page at `position`, " -" for every other one of `count` pages.
  static std::string PositionIndicator(int position, int count);

 private:
  // Starts decoding the first page's wallpaper on another core while the map is built.
  void DecodeAhead() const;
  void buildMap();
  void FillLocked(Platform::SceneObject& page, const ChapterData& level, const ActData& act);
  void FillUnlocked(Platform::SceneObject& page, const std::shared_ptr<ChapterData>& level, const ActData& act);
  // Tags the page's name labels with the chapter's and the act's translation keys.
  static void NameChapter(Platform::SceneObject& page, const ChapterData& level, const ActData& act);
  void InitAudio();
  // Shows page `to` instead of page `from`.
  void ShowPage(int from, int to);
  Platform::SceneObject& PageAt(int position) const;
  // An active object of this scene named exactly `name`; NotFoundError naming it otherwise.
  Platform::SceneObject& FindInScene(std::string_view name) const;
};
