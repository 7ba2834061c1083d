#pragma once

namespace Commons::UI {

// What the Escape key (Android's back key) does, called every frame by the screens: on Android
// the application goes to the background and keeps its state; elsewhere it quits.
class AppQuit {
 public:
  AppQuit() = delete;
  static void QuitIfEscape();
};

}  // namespace Commons::UI
