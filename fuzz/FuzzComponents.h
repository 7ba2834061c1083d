#pragma once

// Every component type of the game registered, once per process: what scene files may name.
#include "dialogs/RegisterDialogs.h"
#include "platform/media/MediaComponents.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"

namespace Fuzz {

inline void RegisterAllComponents() {
  static const bool registered = [] {
    Platform::RegisterMediaComponents();
    RegisterGameScreen();
    RegisterMenuScreen();
    RegisterDialogs();
    return true;
  }();
  (void)registered;
}

}  // namespace Fuzz
