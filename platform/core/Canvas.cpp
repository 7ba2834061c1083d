#include "platform/core/Canvas.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Platform {

namespace {
// The screen size, or the runtime's default one when no runtime exists (tools, templates).
void ScreenSize(int& width, int& height) {
  width = 540;
  height = 960;
  if (Runtime::Exists()) {
    width = Runtime::Current().ScreenWidth();
    height = Runtime::Current().ScreenHeight();
  }
}
}  // namespace

Vec2 Canvas::Size() const {
  int width, height;
  ScreenSize(width, height);
  const float k = ScaleFactor();
  return {static_cast<float>(width) / k, static_cast<float>(height) / k};
}

float Canvas::ScaleFactor() const {
  int width, height;
  ScreenSize(width, height);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blend in log space so that halving one side and doubling the other cancels out.
  const double logW = std::log2(width / static_cast<double>(referenceResolution.x));
  const double logH = std::log2(height / static_cast<double>(referenceResolution.y));
  return static_cast<float>(std::exp2(logW + (logH - logW) * match));
}

Canvas* Canvas::Nearest(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

void Canvas::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("referenceResolution", referenceResolution);
  s.Read("match", match);
  s.Read("sortingOrder", sortingOrder);
}

}  // namespace Platform
