#pragma once

#include <string>

namespace Platform {

// What the local ad client shows: the game's own advertisement, from the resource "Ads/house"
// ({"title", "text", "banner", "sprite"}; every member optional).
class AdHouseAd {
 public:
  std::string title = "House ad";
  std::string text;
  std::string banner = "House ad";
  std::string sprite;  // resource path of the card picture; none when empty or missing

  static AdHouseAd Load();
};

}  // namespace Platform
