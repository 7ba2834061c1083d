/*
 * Fills the component registry with the runtime's built-in types, leaving most UI types to
 * RegisterUiComponents().
 */
#include "platform/core/CoreComponents.h"

#include "platform/core/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/UiComponents.h"

namespace Platform {

void RegisterCoreComponents() {
  auto& registry = ComponentRegistry::Instance();
  // Each type is stored under its kTypeName, so a repeated call only overwrites the same entries.
  registry.Register<Camera>();
  registry.Register<SpriteDisplay>();
  registry.Register<Canvas>();
  registry.Register<LayoutRect>();
  registry.Register<Button>();
  RegisterUiComponents();  // Image, TextLabel, Shadow, Outline, Toggle, ToggleGroup, Scrollbar, ScrollView
}

}  // namespace Platform
