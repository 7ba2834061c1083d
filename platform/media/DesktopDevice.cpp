/*
 * Keeps the window's vsync in step with the device's and saves the preferences when SDL announces
 * that the application is leaving the foreground. The event watch carries a pointer to this object
 * from construction to destruction.
 */
#include "platform/media/DesktopDevice.h"

#include <SDL.h>

#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/media/LocaleLanguage.h"
#include "platform/media/Window.h"

namespace Platform {

DesktopDevice::DesktopDevice(Window* window) : window_(window) {
  SetPlatform(RuntimePlatform::Desktop);
  SetLanguage(LocaleLanguage::FromSystem());
  // The base setter is named explicitly: it takes over the window's present setting without
  // sending it back to the window.
  if (window_) Device::SetVSync(window_->VSync() ? 1 : 0);
  // A watch, not the event queue: on phones the system waits only while the event is handled.
  SDL_AddEventWatch(&DesktopDevice::Watch, this);
}

DesktopDevice::~DesktopDevice() { SDL_DelEventWatch(&DesktopDevice::Watch, this); }

void DesktopDevice::SetVSync(int count) {
  Device::SetVSync(count);
  if (window_) window_->SetVSync(count > 0);
}

std::string DesktopDevice::Version() const { return TESSELLE_VERSION; }

void DesktopDevice::MoveTaskToBack() {
  Device::MoveTaskToBack();
  if (window_ && !window_->IsHeadless()) SDL_MinimizeWindow(window_->Handle());
}

void DesktopDevice::SaveForBackground() {
  Runtime::Guard("saving preferences before going to the background", [] { PreferenceStore::Current().Save(); });
}

int DesktopDevice::Watch(void*, SDL_Event* event) {
  if (event->type == SDL_APP_WILLENTERBACKGROUND) SaveForBackground();
  // SDL ignores the result of an event watch, so the event still reaches the queue.
  return 0;
}

}  // namespace Platform
