#pragma once

#include "platform/media/DesktopDevice.h"

namespace Platform {

// The device in a browser page. A page has nothing to quit to: Quit (Escape, the game's own quit)
// saves what the player changed, as a quit does on the desktop, and the game goes on.
class WebDevice : public DesktopDevice {
 public:
  using DesktopDevice::DesktopDevice;
  void Quit() override;
};

}  // namespace Platform
