/*
 * Records each load and builds its strip in the active scene at once, hidden. The AdBannerStrip
 * component on the strip's root then reveals it when the load completes, so nothing here waits for
 * the timer. Without a runtime the load still counts, but no strip is made.
 */
#include "platform/ads/AdLocalBanner.h"

#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdHouseAd.h"
#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/TextLabel.h"

namespace Platform {

namespace {
constexpr const char* kStripName = "AdBanner";
constexpr float kStripHeight = 150;  // canvas units of a 1080 x 1920 reference screen
}  // namespace

void AdLocalBanner::LoadAd(const AdRequest& request) {
  // Must come before PlaceStrip, which takes the language from the last request.
  loads_.Load(request);
  PlaceStrip();
}

void AdLocalBanner::PlaceStrip() {
  if (!Runtime::Exists()) return;
  Scene& scene = Runtime::Current().ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i)
    if (scene.Root(i).Name() == kStripName) scene.Root(i).Destroy();

  const AdHouseAd house = AdHouseAd::For(loads_.LastRequest());
  SceneObject& root = scene.AddRoot(kStripName);
  root.AddComponent<Canvas>().sortingOrder = 900;
  // shared_from_this needs this banner to be owned by a shared_ptr already.
  root.AddComponent<AdBannerStrip>(shared_from_this());

  SceneObject& strip = root.AddChild("Strip");
  auto& rect = strip.AddComponent<LayoutRect>();
  const bool bottom = position_ == AdPosition::Bottom;
  // Anchors and pivot share one edge, so the strip reaches inward from it: at the bottom it covers
  // 0 to 150 units up, across the full width.
  rect.anchorMin = {0, bottom ? 0.0f : 1.0f};
  rect.anchorMax = {1, bottom ? 0.0f : 1.0f};
  rect.pivot = {0.5f, bottom ? 0.0f : 1.0f};
  rect.sizeDelta = {0, kStripHeight};
  strip.AddComponent<Image>().color = Color(0.12f, 0.12f, 0.16f, 1);
  SceneObject& text = strip.AddChild("Text");
  auto& textRect = text.AddComponent<LayoutRect>();
  textRect.anchorMin = {0, 0};
  textRect.anchorMax = {1, 1};
  textRect.sizeDelta = {0, 0};
  auto& label = text.AddComponent<TextLabel>();
  label.SetText(house.banner);
  label.SetFontSize(40);
  label.color = Color::White();
  strip.SetActive(false);
}

}  // namespace Platform
