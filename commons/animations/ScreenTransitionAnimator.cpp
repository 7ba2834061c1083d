#include "commons/animations/ScreenTransitionAnimator.h"

#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/SceneObject.h"

namespace Commons::Animations {

Platform::Color ScreenTransitionAnimator::shadowColor{0.5f, 0.5f, 0.5f, 0};

Platform::SceneObject& ScreenTransitionAnimator::InitShade(Platform::SceneObject& go) {
  auto& image = go.AddComponent<Platform::Image>();
  image.sprite = nullptr;
  image.color = shadowColor;
  // The cover only fades the screen in: the screen answers taps from its first frame.
  image.raycastTarget = false;
  Platform::LayoutRect* rect = go.Rect();
  if (!rect) rect = &go.AddComponent<Platform::LayoutRect>();
  rect->SetSize({9999, 9999});
  return go;
}

}  // namespace Commons::Animations
