#include "commons/ui/ToggleHelper.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Toggle.h"

namespace Commons::UI {

Platform::SceneObject* ToggleHelper::GetSelection(const std::vector<Platform::SceneObject*>& gos) {
  for (Platform::SceneObject* go : gos) {
    if (!go) continue;
    if (auto* toggle = go->GetComponent<Platform::Toggle>(); toggle && toggle->IsOn()) return go;
  }
  return nullptr;
}

}  // namespace Commons::UI
