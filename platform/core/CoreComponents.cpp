#include "platform/core/CoreComponents.h"

#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/SpriteDisplay.h"

namespace Platform {

void RegisterCoreComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Camera>();
  registry.Register<SpriteDisplay>();
  registry.Register<Canvas>();
  registry.Register<LayoutRect>();
  registry.Register<Button>();
  // The UI toolkit's components (Image, TextLabel, Shadow, Outline, Toggle, ToggleGroup,
  // Scrollbar, ScrollView) register here as they are written.
}

}  // namespace Platform
