#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Keeps a picture of the screen in the theme in force: its sprite display's or image's colour,
// as the screen or the scene set it, multiplied by the theme's shade, so that a dark theme darkens
// the wallpapers, the board and the panels too. On a text label with `ink` set ("Text" or
// "Primary"), the label takes that colour of the theme wherever the theme shades the art, for the
// text stands on shaded art; elsewhere it keeps its own. Follows a change of theme from the next
// frame.
class ThemeArt : public Platform::ComponentOf<ThemeArt> {
 public:
  static constexpr std::string_view kTypeName = "ThemeArt";

  std::string ink;

  void OnActivate() override { Follow(); }
  void OnFrame() override { Follow(); }
  void ReadSettings(const nlohmann::json& settings) override;

  // The colour shown for `own` (the colour set by the screen or the scene) in a theme.
  static Platform::Color Shaded(Platform::Color own, Platform::Color shade);

 private:
  void Follow();
  Platform::Color own_;      // as the screen or the scene last set it
  Platform::Color applied_;  // what this component made of it
  bool seen_ = false;
};
