#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "commons/ui/Theme.h"
#include "platform/core/Math.h"

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

class StyleHelper {
 public:
  // The style words of an object: the last space-separated token of its lower-cased name that
  // begins with prefix, with every prefix removed, cut at "_" (empty pieces kept). Empty for a null
  // object or a name without such a token.
  static std::vector<std::string> GetTagsFromName(const Platform::SceneObject* go, std::string_view prefix);
  // A readable text colour for `front` on `back`: white or black when their channel sums are close
  // (within 0.5, not equal), otherwise front unchanged.
  static Platform::Color Inverse(Platform::Color back, Platform::Color front);
  // [0] flat colours (intention colour as text on a clear background), [1] filled colours
  // (intention colour as background, Inverse text). Without an intention word both are the
  // theme's text and background. Only Text and Background are set.
  static std::array<Theme, 2> BuildIntentionColors(const std::vector<std::string>& tags, const Theme& theme);

  static bool Has(const std::vector<std::string>& tags, std::string_view word);
};

}  // namespace Commons::UI
