#pragma once

#include "platform/media/DesktopDevice.h"

namespace Platform {

// The device in a browser page. A page has nothing to quit to: Quit (Escape, the game's own quit)
// saves what the player changed, as a quit does on the desktop, and the game goes on. It reads the
// page's reduced-motion setting and buzzes through the browser's vibration API.
// saves what the player changed, as a quit does on the desktop, and the game goes on. What the game
// says for screen readers goes into the page.
class WebDevice : public DesktopDevice {
 public:
  using DesktopDevice::DesktopDevice;
  void Quit() override;
  // The page's media query "prefers-reduced-motion", read each time: the setting may change.
  bool PrefersReducedMotion() const override;
  // A phone's browser: the page has the vibration API and a finger for a pointer.
  bool CanVibrate() const override;
  void Vibrate(Haptic strength) override;
  // Into the page's live region or its board text (window.tesselleSpeak, in index.html).
  void Speak(Speech kind, const std::string& text, const std::string& language) override;
};

}  // namespace Platform
