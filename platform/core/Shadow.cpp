#include "platform/core/Shadow.h"

#include "platform/core/Settings.h"

namespace Platform {

void Shadow::ReadSettings(const nlohmann::json& settings) {
  // Outline reads the same members under its own name.
  Settings s(settings, TypeName());
  s.Read("effectColor", effectColor);
  s.Read("effectDistance", effectDistance);
}

}  // namespace Platform
