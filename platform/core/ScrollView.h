#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Scrollbar.h"

namespace Platform {

class SceneObject;

// A viewport whose `content` the player drags horizontally (and/or vertically); the scroll bar
// follows the content's position and moving the bar moves the content.
class ScrollView : public ComponentOf<ScrollView> {
 public:
  static constexpr std::string_view kTypeName = "ScrollView";

  ScrollView() = default;
  ScrollView(const ScrollView& other) = default;

  bool horizontal = true;
  bool vertical = false;
  Handle<SceneObject> content;
  Handle<SceneObject> viewport;  // the object itself when none
  Handle<Scrollbar> horizontalScrollbar;

  // 0 = content at its left end, 1 = at its right end.
  float HorizontalPosition() const;
  void SetHorizontalPosition(float value);
  // Moves the content by a pointer movement in pixels, kept inside its scroll range; the bar
  // follows at once.
  void Drag(Vec2 deltaPixels);
  SceneObject& Viewport() const;
  // Scrolls the least that brings `box` (screen pixels, a part of the content) wholly into the
  // viewport, or its left edge when it is wider; the bar follows.
  void Reveal(const Rect& box);

  void OnStart() override;
  void OnFrame() override;
  void ReadSettings(const nlohmann::json& settings) override;
  void Remap(const CloneMap& map) override;

 private:
  void ResolveReferences();
  // Whoever moved last wins: a bar set by code or dragged moves the content, otherwise the bar
  // shows the content's position.
  void Sync();
  void BarFollows();
  std::uint64_t barVersion_ = 0;
  std::string contentPath_;
  std::string viewportPath_;
  std::string scrollbarPath_;
};

}  // namespace Platform
