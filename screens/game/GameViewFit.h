#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

// On the scene's camera: keeps the world at the canvas's scale, one world unit being
// `canvasUnitsPerWorldUnit` canvas units whatever the screen's shape, so that the board drawn in the
// world stays under the canvas objects laid over it (its swipe area, the labels beside it). Also
// scales the sprites of the `cover` objects, aspect kept, until they fill the view.
class GameViewFit : public Platform::ComponentOf<GameViewFit> {
 public:
  static constexpr std::string_view kTypeName = "GameViewFit";

  std::string canvas = "UICanvas";
  float canvasUnitsPerWorldUnit = 100;
  std::vector<std::string> cover;

  void OnStart() override { Fit(); }
  // Every frame: the window may be resized and the cover sprites are set after the scene loads.
  void OnFrame() override { Fit(); }
  void Fit();

  void ReadSettings(const nlohmann::json& settings) override;
};
