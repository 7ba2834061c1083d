/*
 * Copies an image's JSON settings into its public fields, mapping the words "simple" and "sliced"
 * onto the two drawing types.
 */
#include "platform/core/Image.h"

#include "platform/core/Settings.h"

namespace Platform {

void Image::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("sprite", sprite);
  s.ReadEnum("imageType", type, {{"simple", Type::Simple}, {"sliced", Type::Sliced}});
  s.Read("color", color);
  s.Read("preserveAspect", preserveAspect);
  s.Read("enabled", enabled);
  s.Read("raycastTarget", raycastTarget);
}

}  // namespace Platform
