/*
 * Scales and moves the board, with its swipe area, to fill the free band of the screen. OnStart
 * records the designed layout before the first Fit; each later Fit computes from that record and
 * the current screen.
 */
#include "screens/game/BoardFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"
#include "platform/core/SpriteDisplay.h"

// Recorded once, before Fit changes anything: measuring an already scaled board would make the
// growth compound from frame to frame.
void BoardFit::OnStart() {
  homePosition_ = Object().WorldPosition();
  homeScale_ = Object().LocalScale();
  if (Platform::SceneObject* area = Platform::Runtime::Current().ActiveScene().Find(swipeArea); area && area->Rect()) {
    homeArea_ = area->Rect()->sizeDelta;
    homeAreaPosition_ = area->Rect()->anchoredPosition;
  }
  Fit();
}

void BoardFit::Fit() {
  Platform::Runtime& runtime = Platform::Runtime::Current();
  Platform::Scene& scene = runtime.ActiveScene();
  const Platform::Camera* view = Platform::Camera::Main(scene);
  Platform::SceneObject* area = scene.Find(swipeArea);
  Platform::SceneObject* row = scene.Find(above);
  const auto* rowDisplay = row ? row->GetComponent<Platform::SpriteDisplay>() : nullptr;
  const Platform::Canvas* canvas = area ? Platform::Canvas::Nearest(*area) : nullptr;
  if (!view || !rowDisplay || !canvas || !area->Rect() || homeArea_.x <= 0 || homeArea_.y <= 0 ||
      view->ViewHeight() <= 0)
    return;

  // Canvas units per world unit, and the world's y of the screen's middle.
  const float perWorld = static_cast<float>(runtime.ScreenHeight() / view->ViewHeight()) / canvas->ScaleFactor();
  const float middle = view->Object().WorldPosition().y;
  const Platform::Vec2 screen = canvas->Size();
  const float rowBottom = row->WorldPosition().y - rowDisplay->SizeAtScale1().y * std::fabs(row->WorldScale().y) / 2;
  // Band edges are canvas units from the screen's middle. With a 1200x1920 canvas, a row bottom
  // 500 above the middle and the default margins, top is 450 and bottom -760; a 1000x1000 area
  // then gets min(1.1, 1.21, 1.2) = 1.1.
  const float top = (rowBottom - middle) * perWorld - gap;
  const float bottom = -screen.y / 2 + bannerStrip + gap;
  const float scale = std::min({(screen.x - 2 * gap) / homeArea_.x, (top - bottom) / homeArea_.y, maxScale});

  Platform::LayoutRect& rect = *area->Rect();
  // The board never shrinks below its design. Restoring every value also undoes an earlier growth
  // when the window becomes narrower.
  if (scale <= 1) {
    Object().SetWorldPosition(homePosition_);
    Object().SetLocalScale(homeScale_);
    rect.sizeDelta = homeArea_;
    rect.anchoredPosition = homeAreaPosition_;
    return;
  }
  const float centre = (top + bottom) / 2;
  // The centre is in canvas units, so it is divided back into world units: -155 at 100 units per
  // world unit puts the board 1.55 below the view's middle.
  Object().SetWorldPosition({homePosition_.x, middle + centre / perWorld, homePosition_.z});
  Object().SetLocalScale({homeScale_.x * scale, homeScale_.y * scale, homeScale_.z});
  rect.sizeDelta = homeArea_ * scale;
  rect.anchoredPosition = {homeAreaPosition_.x, centre};
}

void BoardFit::ReadSettings(const nlohmann::json& settings) {
  Platform::Settings s(settings, kTypeName);
  s.Read("swipeArea", swipeArea);
  s.Read("above", above);
  s.Read("bannerStrip", bannerStrip);
  s.Read("gap", gap);
  s.Read("maxScale", maxScale);
}
