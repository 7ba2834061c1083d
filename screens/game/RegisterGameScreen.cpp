/*
 * Registers the component types that the game screen's scene files name, after the media and
 * commons types they are used with.
 */
#include "screens/game/RegisterGameScreen.h"

#include "commons/RegisterCommonsComponents.h"
#include "dialogs/LooseDialog.h"
#include "dialogs/QuitDialog.h"
#include "dialogs/WinDialog1.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/media/MediaComponents.h"
#include "screens/ThemeArt.h"
#include "screens/game/BoardFit.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameViewFit.h"

void RegisterGameScreen() {
  Platform::RegisterMediaComponents();
  Commons::RegisterCommonsComponents();
  auto& registry = Platform::ComponentRegistry::Instance();
  // A new component that those scene files name needs its own line here, before such a scene is
  // loaded.
  registry.Register<GameScene>();
  registry.Register<GameViewFit>();
  registry.Register<ThemeArt>();
  registry.Register<BoardFit>();
  registry.Register<WinDialog1>();
  registry.Register<LooseDialog>();
  registry.Register<QuitDialog>();
}
