/*
 * Adds the UI component types to the shared registry, with one Register call for each type.
 */
#include "platform/core/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Image.h"
#include "platform/core/Outline.h"
#include "platform/core/ScrollView.h"
#include "platform/core/Scrollbar.h"
#include "platform/core/Shadow.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"

namespace Platform {

void RegisterUiComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Image>();
  registry.Register<TextLabel>();
  registry.Register<Shadow>();
  registry.Register<Outline>();
  registry.Register<Toggle>();
  // Its declaration arrives through Toggle.h, which includes ToggleGroup.h; the other types have
  // their headers included above.
  registry.Register<ToggleGroup>();
  registry.Register<Scrollbar>();
  registry.Register<ScrollView>();
}

}  // namespace Platform
