/*
 * Enters the chapter map's component and ThemeArt in the one registry shared program-wide.
 */
#include "screens/menu/RegisterMenuScreen.h"

#include "platform/core/ComponentRegistry.h"
#include "screens/ThemeArt.h"
#include "screens/menu/MenuScene.h"

void RegisterMenuScreen() {
  Platform::ComponentRegistry::Instance().Register<MenuScene>();
  Platform::ComponentRegistry::Instance().Register<ThemeArt>();
}
