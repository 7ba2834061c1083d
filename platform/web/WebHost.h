#pragma once

#include "platform/media/AppOptions.h"

namespace Platform {

// The game in a browser page. The page's animation frames drive App::Frame (at the target frame
// rate, in whole display frames); the preferences are read from "/prefs", which the page fills from
// IndexedDB before the game starts, and written to IndexedDB (WebPreferenceStore). The page calls
// tesselle_page_hidden when it is hidden (the browser's going to the background).
class WebHost {
 public:
  // Opens the game and returns; the frames go on after main returns. Start-up failures throw.
  static void Start(AppOptions options);
};

}  // namespace Platform
