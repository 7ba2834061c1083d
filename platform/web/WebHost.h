#pragma once

#include "platform/media/AppOptions.h"

namespace Platform {

// The game in a browser page. The page's first animation frames run the start-up a slice at a time
// (reported to the page's tesselleStarting), then they drive App::Frame (at the target frame
// rate, in whole display frames); the preferences are read from "/prefs", which the page fills from
// IndexedDB before the game starts, and written to IndexedDB (WebPreferenceStore). The page calls
// tesselle_page_hidden when it is hidden (the browser's going to the background).
class WebHost {
 public:
  // Sets the game going and returns; the start-up and the frames go on after main returns. A
  // start-up failure is logged and reported to the page (tesselleStartFailed).
  static void Start(AppOptions options);
};

}  // namespace Platform
