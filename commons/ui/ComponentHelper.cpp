/*
 * Changes one aspect of an object's look per call, writing to the component concerned. No state is
 * kept between calls, so their order decides the result: ApplyBackgroundColor, ApplyIcon and
 * ApplySpriteNone write the same image colour, and the last one wins. The text methods work on
 * labels that exist and add none.
 */
#include "commons/ui/ComponentHelper.h"

#include "commons/ui/ActiveSearch.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Outline.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shadow.h"
#include "platform/core/TextLabel.h"

namespace Commons::UI {

namespace {
// Finds go's component of type T or adds one, so callers can write to the result without a null
// check.
template <class T>
T& Take(Platform::SceneObject& go) {
  if (T* found = go.GetComponent<T>()) return *found;
  return go.AddComponent<T>();
}
}  // namespace

void ComponentHelper::ApplySize(Platform::SceneObject& go, float width, float height) const {
  auto& rect = Take<Platform::LayoutRect>(go);
  const Platform::Vec2 current = rect.Size();
  // The axes are decided separately: (-1, 36) on a 200 by 50 rectangle gives 200 by 36.
  rect.SetSize({width == -1 ? current.x : width, height == -1 ? current.y : height});
}

void ComponentHelper::ApplySpriteRound(Platform::SceneObject& go, std::shared_ptr<Platform::Sprite> sprite) const {
  auto& image = Take<Platform::Image>(go);
  image.sprite = std::move(sprite);
  image.type = Platform::Image::Type::Sliced;
}

void ComponentHelper::ApplySpriteCircle(Platform::SceneObject& go, std::shared_ptr<Platform::Sprite> sprite) const {
  auto& image = Take<Platform::Image>(go);
  image.sprite = std::move(sprite);
  image.type = Platform::Image::Type::Simple;
}

void ComponentHelper::ApplyBackgroundColor(Platform::SceneObject& go, Platform::Color color) const {
  Take<Platform::Image>(go).color = color;
}

void ComponentHelper::ApplyIcon(Platform::SceneObject& go, Platform::Color color) const {
  Take<Platform::Image>(go).color = color;
}

void ComponentHelper::ApplySpriteNone(Platform::SceneObject& go) const {
  // Without this return, Take would add an image to a label's object that has none.
  if (go.GetComponent<Platform::TextLabel>()) return;
  Take<Platform::Image>(go).color = Platform::Color::Clear();
}

void ComponentHelper::ApplyOutline(Platform::SceneObject& go, Platform::Color color) const {
  auto& outline = Take<Platform::Outline>(go);
  outline.effectColor = color;
  outline.effectDistance = {0, 1};
}

void ComponentHelper::ApplyRaised(Platform::SceneObject& go, Platform::Color color) const {
  // The old shadows go first; otherwise every further styling pass would add another pair.
  for (Platform::Shadow* shadow : go.GetComponents<Platform::Shadow>()) Platform::SceneObject::Destroy(*shadow);
  auto& low = go.AddComponent<Platform::Shadow>();
  low.effectDistance = {2, -2};
  low.effectColor = color;
  auto& rim = go.AddComponent<Platform::Shadow>();
  rim.effectDistance = {-0.2f, 0.3f};
  rim.effectColor = color;
}

void ComponentHelper::ApplyText(Platform::SceneObject& go, Platform::Color color) const {
  for (Platform::TextLabel* label : ActiveSearch::All<Platform::TextLabel>(go)) label->color = color;
}

void ComponentHelper::ApplyTextSize(Platform::SceneObject& go, float scale) const {
  // The product is cut to an integer: 15 at scale 0.5 is 7.5 and becomes 7.
  if (auto* label = go.GetComponent<Platform::TextLabel>())
    label->SetFontSize(static_cast<int>(static_cast<float>(label->FontSize()) * scale));
}

}  // namespace Commons::UI
