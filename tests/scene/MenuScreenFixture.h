#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ShippedScene.h"
#include "app/Main.h"
#include "app/StoryData.h"
#include "commons/SceneObjectExtensions.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextLabel.h"
#include "screens/menu/MenuScene.h"

// The real "Menu" scene on the shipped resources and, when a test gives one, its own story in
// place of the shipped one.
class MenuScreenFixture : public ShippedScene {
 public:
  // A story of one act holding these chapters, in this order.
  static StoryData Story(std::vector<std::shared_ptr<ChapterData>> chapters) {
    ActData act;
    act.id = 1;
    act.chapters = std::move(chapters);
    StoryData story;
    story.acts.push_back(act);
    return story;
  }
  static std::shared_ptr<ChapterData> Chapter(int id, int require, std::string path = "Levels/f40") {
    auto c = std::make_shared<ChapterData>();
    c->id = id;
    c->require = require;
    c->objective = 2048;
    c->path = std::move(path);
    return c;
  }

  // Opens the map and runs its first frame.
  void Open(std::optional<StoryData> story = std::nullopt) {
    if (story) Main::Instance().Levels = std::move(*story);
    runtime.LoadScene("Menu");
    driver.StepFrame();
  }

  MenuScene& Menu() {
    auto* menu = driver.Find("MenuScreen").GetComponent<MenuScene>();
    if (!menu) throw std::runtime_error("MenuScreen has no MenuScene");
    return *menu;
  }
  // The page at `position`, built as by showing it if it has not been shown yet.
  Platform::SceneObject& Page(int position) { return Menu().PageAt(position); }
  int PageCount() { return static_cast<int>(Menu().levels.size()); }
  // The pages active in the hierarchy, by position.
  std::vector<int> ActivePages() {
    std::vector<int> active;
    for (int p = 0; p < PageCount(); ++p)
      if (Page(p).ActiveInHierarchy()) active.push_back(p);
    return active;
  }
  Platform::SceneObject& InPage(int position, const char* prefix) {
    return Commons::SceneObjectExtensions::FindChild(Page(position), prefix);
  }
  std::string TextIn(int position, const char* prefix) {
    return InPage(position, prefix).GetComponent<Platform::TextLabel>()->Text();
  }
  // The page indicator's dots from left to right: "o" a filled dot, "-" a ring; "?" for a dot
  // that is out of order or shows neither.
  std::string DotsIn(int position) {
    std::string dots;
    float last = -1e9f;
    Platform::SceneObject& indicator = InPage(position, "LevelPositionText");
    for (std::size_t i = 0; i < indicator.ChildCount(); ++i) {
      const Platform::SceneObject* dot = &indicator.Child(i);
      const auto* image = dot->GetComponent<Platform::Image>();
      const std::string path = image && image->sprite ? image->sprite->Path() : "";
      const float x = dot->Rect()->ScreenRect().x;
      dots += x <= last ? "?" : path == "Sprites/circle-32" ? "o" : path == "Sprites/ring-64" ? "-" : "?";
      last = x;
    }
    return dots;
  }
};
