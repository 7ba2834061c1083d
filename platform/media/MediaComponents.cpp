/*
 * Registers the core, UI and sound component types in one call, the core and UI ones before
 * SoundSource.
 */
#include "platform/media/MediaComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/CoreComponents.h"
#include "platform/core/UiComponents.h"
#include "platform/media/SoundSource.h"

namespace Platform {

void RegisterMediaComponents() {
  RegisterCoreComponents();
  RegisterUiComponents();
  ComponentRegistry::Instance().Register<SoundSource>();
}

}  // namespace Platform
