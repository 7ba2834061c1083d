#pragma once

#include <string>
#include <string_view>

namespace Platform {

class AdRequest;

// What the local ad client shows: the game's own advertisement, from the resource "Ads/house"
// ({"title", "text", "banner", "sprite", "translations"}; every member optional). "translations"
// holds, by language code, the texts that differ from the ones at the top. A damaged file gives
// the default advertisement, logged.
class AdHouseAd {
 public:
  std::string title = "House ad";
  std::string text;
  std::string banner = "House ad";
  std::string sprite;  // resource path of the card picture; none when empty or missing

  // The texts in `language` ("de", "pt-BR", any letter case; a region falls back to its
  // language), or the ones at the top.
  static AdHouseAd Load(std::string_view language = {});
  // In the language a request asks for with its extra "hl".
  static AdHouseAd For(const AdRequest& request);

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("text", text);
    v("banner", banner);
    v("sprite", sprite);
  }
};

}  // namespace Platform
