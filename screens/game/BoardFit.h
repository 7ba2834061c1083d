#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// On the board in the world: where the screen leaves room (16:9 phones, 3:4 tablets), the board
// grows beyond its designed size and sits in the middle of the band between the banner strip at
// the bottom and the row above it, its swipe area on the canvas kept over it. Where there is no
// room (21:9), the board keeps its designed size and place. Lengths are canvas units; the swipe
// area is anchored at the canvas centre.
class BoardFit : public Platform::ComponentOf<BoardFit> {
 public:
  static constexpr std::string_view kTypeName = "BoardFit";

  std::string swipeArea = "UIBoard";  // on the canvas; its designed size is the board's
  std::string above = "ObjectivePanel";
  float bannerStrip = 150;  // kept free at the bottom of the screen
  float gap = 50;           // to the screen's sides, the banner strip and the row above
  float maxScale = 1.2f;

  void OnStart() override;
  // Every frame: the window may be resized.
  void OnFrame() override { Fit(); }
  void Fit();

  void ReadSettings(const nlohmann::json& settings) override;

 private:
  Platform::Vec3 homePosition_, homeScale_;  // in the world
  Platform::Vec2 homeArea_, homeAreaPosition_;
};
