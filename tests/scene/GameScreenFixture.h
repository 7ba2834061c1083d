#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShippedScene.h"
#include "app/ChapterData.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "commons/SceneObjectExtensions.h"
#include "engine/Board.h"
#include "engine/Game.h"
#include "engine/GameManager.h"
#include "engine/SplitMix64.h"
#include "platform/ads/AdClient.h"
#include "platform/ads/AdLocalClient.h"
#include "platform/core/Button.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"
#include "screens/game/GameScene.h"

// The real "Game" scene on the shipped resources: tiles spawned from a fixed seed and house ads
// that load in a tenth of a second.
class GameScreenFixture : public ShippedScene {
 public:
  using Rows = std::array<std::array<std::int32_t, 4>, 4>;

  GameScreenFixture() {
    ads = std::make_shared<Platform::AdLocalClient>(0.1f);
    auto seeds = std::make_shared<ProjectTesselle::SplitMix64>(2026);
    globals.Set(&Platform::AdClient::SetCurrent, ads).Set(&ProjectTesselle::GameManager::SetSeedSource, [seeds] {
      return static_cast<std::uint32_t>((*seeds)());
    });
  }

  // The story's own record of a chapter ("Levels/f41" is chapter 102, objective 256).
  std::shared_ptr<ChapterData> StoryChapter(int id) {
    for (const auto& chapter : Main::Instance().GetAllChapters())
      if (chapter->id == id) return chapter;
    throw std::runtime_error("no chapter " + std::to_string(id));
  }

  // Loads "Game" for the chapter and runs the opening frame and the first drawing.
  void Open(std::shared_ptr<ChapterData> chapter = nullptr) {
    Globals::LEVEL = chapter ? chapter : StoryChapter(101);
    runtime.LoadScene("Game");
    driver.StepFrames(2);
  }

  GameScene& Screen() {
    auto* screen = driver.Find("GameScene").GetComponent<GameScene>();
    if (!screen) throw std::runtime_error("GameScene has no GameScene component");
    return *screen;
  }

  // Puts these rows on the engine as a fresh game (no undo step) and draws them. Started between
  // frames, the redraw's first step runs in the next frame and draws in the one after.
  void SetBoard(const Rows& rows) {
    ProjectTesselle::Game game;
    game.Width = 4;
    game.Height = 4;
    game.Board = std::make_shared<ProjectTesselle::Board>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) game.Board->At(y, x).Value = rows[y][x];
    GameScene& screen = Screen();
    screen.PutGame(game);
    driver.StepFrames(2);
  }
  Rows Values() {
    Rows rows{};
    const ProjectTesselle::Board& board = *Screen().Turn().Game().Board;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) rows[y][x] = board.At(y, x).Value;
    return rows;
  }
  // A push of the arrow key, played in the next frame.
  void Push(Platform::Key key) {
    driver.ReleaseKey(key);
    driver.StepFrame();
  }

  // Closes the interstitial that an undo showed, with its close button.
  void CloseAd() {
    driver.Click("AdInterstitial/Close");
    driver.StepFrame();
  }

  // Clicks the first active button below `root` whose name begins with `prefix`, as the player would.
  void ClickIn(Platform::SceneObject& root, const std::string& prefix) {
    Platform::SceneObject& button = Commons::SceneObjectExtensions::FindChild(root, prefix);
    driver.Click(button.Parent()->Name() + "/" + button.Name());
  }
  // Active objects of the scene named exactly `name`, under `parent`'s subtree.
  std::vector<Platform::SceneObject*> Copies(Platform::SceneObject& parent, const std::string& name) {
    std::vector<Platform::SceneObject*> out;
    parent.Walk(false, [&](const Platform::SceneObject& o) {
      if (o.Name() == name && !o.IsDestroyed()) out.push_back(const_cast<Platform::SceneObject*>(&o));
      return true;
    });
    return out;
  }
  std::vector<Platform::SceneObject*> Coins() { return Copies(Find("UICanvas"), "WinAnimation"); }
  std::vector<Platform::SceneObject*> BonusLabels() { return Copies(Find("UICanvas"), "MergeAnimation"); }
  std::vector<Platform::SceneObject*> SlidingTiles() { return Copies(Find("Board"), "TileMovePrefab"); }

  Platform::SpriteDisplay& DisplayOf(const std::string& path) {
    return *Find(path).GetComponent<Platform::SpriteDisplay>();
  }
  std::string SpritePath(const std::string& path) {
    const auto& sprite = DisplayOf(path).sprite;
    return sprite ? sprite->Path() : "";
  }
  std::string Text(const std::string& path) { return Find(path).GetComponent<Platform::TextLabel>()->Text(); }
  std::int32_t StoredBest(int chapterId) { return prefs.GetInt("save.level_" + std::to_string(chapterId)); }

  std::shared_ptr<Platform::AdLocalClient> ads;
};
