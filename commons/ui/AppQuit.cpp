/*
 * Acts when the key is released, not while it is held, and chooses how to leave by the device's
 * platform.
 */
#include "commons/ui/AppQuit.h"

#include "platform/core/Runtime.h"

namespace Commons::UI {

void AppQuit::QuitIfEscape() {
  auto& runtime = Platform::Runtime::Current();
  if (!runtime.GetInput().KeyReleased(Platform::Key::Escape)) return;
  auto& device = runtime.GetDevice();
  if (device.Platform() == Platform::RuntimePlatform::Android)
    device.MoveTaskToBack();
  else
    device.Quit();
}

}  // namespace Commons::UI
