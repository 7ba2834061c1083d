/*
 * Builds the full-screen house ad in code and takes it down again. Open creates a root in the
 * active scene holding the overlay component, the pictures, the texts and the close button. Once
 * started, the overlay registers a pre-frame step that reads Escape and keeps the input from the
 * game. Escape and the button both end in Close, which destroys the root and then tells the
 * interstitial, if it still exists.
 */
#include "platform/ads/AdLocalOverlay.h"

#include "platform/ads/AdHouseAd.h"
#include "platform/ads/AdLocalInterstitial.h"
#include "platform/core/Button.h"
#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextLabel.h"

namespace Platform {

namespace {

LayoutRect& Place(SceneObject& object, Vec2 size, Vec2 position) {
  auto& rect = object.AddComponent<LayoutRect>();
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}

TextLabel& Label(SceneObject& parent, const char* name, const std::string& text, int fontSize, Vec2 size,
                 Vec2 position) {
  SceneObject& object = parent.AddChild(name);
  Place(object, size, position);
  auto& label = object.AddComponent<TextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.color = Color::White();
  return label;
}

}  // namespace

AdLocalOverlay::~AdLocalOverlay() {
  // The step's callback captures a bare this, so it must not outlive the overlay. An overlay that
  // never started has no step to remove.
  if (inputStep_ && Runtime::Exists()) Runtime::Current().RemovePreFrameStep(*inputStep_);
}

void AdLocalOverlay::OnStart() {
  inputStep_ = Runtime::Current().AddPreFrameStep([this] { TakeInput(); });
}

void AdLocalOverlay::TakeInput() {
  Input& input = Runtime::Current().GetInput();
  if (input.KeyReleased(Key::Escape)) Close();
  // Also in the frame that closes the ad: the tap on its close button is the ad's, not the game's.
  input.Withhold();
}

void AdLocalOverlay::Close() {
  if (closed_) return;
  // Set before anything else, so a second call, even one made from a closed handler, returns above
  // and the ad is told once.
  closed_ = true;
  Object().Destroy();
  if (auto ad = ad_.lock()) ad->NotifyClosed();
}

AdLocalOverlay& AdLocalOverlay::Open(std::weak_ptr<AdLocalInterstitial> ad) {
  const std::shared_ptr<AdLocalInterstitial> shown = ad.lock();
  // An ad that is already gone has no request to choose by, so the general house ad is loaded.
  const AdHouseAd house = shown ? AdHouseAd::For(shown->LastRequest()) : AdHouseAd::Load();
  SceneObject& root = Runtime::Current().ActiveScene().AddRoot("AdInterstitial");
  root.AddComponent<Canvas>().sortingOrder = 1000;
  auto& overlay = root.AddComponent<AdLocalOverlay>(std::move(ad));

  SceneObject& backdrop = root.AddChild("Backdrop");
  auto& fill = backdrop.AddComponent<LayoutRect>();
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {0, 0};
  backdrop.AddComponent<Image>().color = Color(0.05f, 0.05f, 0.08f, 0.92f);

  SceneObject& card = root.AddChild("Card");
  // With centred anchors and pivots the card spans -490 to 610 vertically, which leaves room for
  // the title from 660 up and the text from -520 down.
  Place(card, {820, 1100}, {0, 60});
  auto& picture = card.AddComponent<Image>();
  picture.sprite = house.sprite.empty() ? nullptr : Sprite::Load(house.sprite);
  picture.preserveAspect = true;
  if (!picture.sprite) picture.color = Color(0.2f, 0.22f, 0.3f, 1);
  Label(root, "Title", house.title, 64, {900, 120}, {0, 720});
  Label(root, "Text", house.text, 40, {900, 200}, {0, -620});

  // In the top right corner whatever the screen's shape: a narrow canvas would cut it off.
  SceneObject& close = root.AddChild("Close");
  LayoutRect& corner = Place(close, {140, 140}, {-30, -70});
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  auto& disc = close.AddComponent<Image>();
  disc.sprite = Sprite::Load("Sprites/circle-128");
  disc.color = Color(0.95f, 0.95f, 0.95f, 1);
  // The bare pointer holds because the button sits under the overlay's own root. Click runs a copy
  // of its listeners, so Close may destroy the button during its own click.
  close.AddComponent<Button>().AddListener([self = &overlay] { self->Close(); });
  SceneObject& cross = close.AddChild("Icon");
  Place(cross, {72, 72}, {0, 0});
  auto& icon = cross.AddComponent<Image>();
  icon.sprite = Sprite::Load("Sprites/icon-close");
  icon.color = Color(0.1f, 0.1f, 0.12f, 1);
  icon.raycastTarget = false;
  if (!icon.sprite) {  // without the icon a letter does
    icon.enabled = false;
    Label(close, "X", "X", 60, {140, 140}, {0, 0}).color = Color::Black();
  }
  return overlay;
}

}  // namespace Platform
