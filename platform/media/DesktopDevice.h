#pragma once

#include "platform/core/Device.h"

union SDL_Event;

namespace Platform {

class Window;

// The device on a desktop (and the base of the Android one): vsync on the window's renderer, the
// build's version, the language of the system locale, and a save of the preferences when the
// application is about to go to the background.
class DesktopDevice : public Device {
 public:
  explicit DesktopDevice(Window* window);
  ~DesktopDevice() override;
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  void SetVSync(int count) override;
  std::string Version() const override;
  void MoveTaskToBack() override;
  // A desktop has no motor to buzz.
  void Vibrate(Haptic) override {}

  // Saves PreferenceStore::Current(); errors are logged, not thrown (the system is waiting).
  static void SaveForBackground();

 private:
  static int Watch(void* self, SDL_Event* event);
  Window* window_;
};

}  // namespace Platform
