/*
 * Picks the selected object out of a list of handles by checking each one's toggle; list order
 * decides when several toggles are on.
 */
#include "commons/ui/ToggleHelper.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Toggle.h"

namespace Commons::UI {

Platform::SceneObject* ToggleHelper::GetSelection(const std::vector<Platform::Handle<Platform::SceneObject>>& gos) {
  for (const auto& handle : gos) {
    Platform::SceneObject* go = handle.Get();
    if (!go) continue;
    if (auto* toggle = go->GetComponent<Platform::Toggle>(); toggle && toggle->IsOn()) return go;
  }
  return nullptr;
}

}  // namespace Commons::UI
