/*
 * Turns anchors, pivot and sizeDelta into sizes and positions. Both start from the parent's size
 * and pivot, which FrameOf looks up on every call, so a change in the parent shows without any
 * update step. Size climbs through parent rectangles until it meets a canvas, and ScreenRect
 * places LocalRect by the object's world position and scale.
 */
#include "platform/core/LayoutRect.h"

#include "platform/core/Canvas.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"

namespace Platform {
namespace {
// Size and pivot of the rectangle this one is anchored in.
struct ParentFrame {
  Vec2 size;
  Vec2 pivot;
};

// With neither a parent rectangle nor a canvas the frame has zero size, so the anchors add nothing
// and a size is just its sizeDelta.
ParentFrame FrameOf(const LayoutRect& rect) {
  const SceneObject* parent = rect.Object().Parent();
  if (parent) {
    if (const LayoutRect* p = parent->Rect()) return {p->Size(), p->pivot};
    if (parent->IsCanvasRoot()) return {parent->GetComponent<Canvas>()->Size(), {0.5f, 0.5f}};
  }
  return {{0, 0}, {0.5f, 0.5f}};
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Vec2 LayoutRect::Size() const {
  const SceneObject& owner = Object();
  if (owner.IsCanvasRoot()) return owner.GetComponent<Canvas>()->Size();  // spans the screen
  const ParentFrame frame = FrameOf(*this);
  // In a parent 200 wide, anchors 0 to 1 with sizeDelta -20 give 200 * 1 - 20 = 180.
  return Mul(frame.size, anchorMax - anchorMin) + sizeDelta;
}

void LayoutRect::SetSize(Vec2 size) {
  const ParentFrame frame = FrameOf(*this);
  sizeDelta = size - Mul(frame.size, anchorMax - anchorMin);
}

Rect LayoutRect::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec3 LayoutRect::ComputeLocalPosition() const {
  const ParentFrame frame = FrameOf(*this);
  // The parent's lower-left corner seen from its pivot: size 200 and pivot 0.5 give -100. Both
  // anchors at 1 then put the reference at -100 + 200 = 100.
  const Vec2 parentLower = Mul(frame.pivot, frame.size) * -1.0f;
  const Vec2 reference = parentLower + Mul(Lerp(anchorMin, anchorMax, pivot), frame.size);
  const Vec2 p = reference + anchoredPosition;
  return {p.x, p.y, 0};
}

void LayoutRect::SetFromLocalPosition(Vec3 local) {
  const ParentFrame frame = FrameOf(*this);
  const Vec2 parentLower = Mul(frame.pivot, frame.size) * -1.0f;
  // Must match the reference in ComputeLocalPosition, or a position set here would not read back
  // the same.
  const Vec2 reference = parentLower + Mul(Lerp(anchorMin, anchorMax, pivot), frame.size);
  anchoredPosition = local.XY() - reference;
}

Rect LayoutRect::ScreenRect() const {
  const Vec3 origin = Object().WorldPosition();
  const Vec3 scale = Object().WorldScale();
  const Rect local = LocalRect();
  return {origin.x + local.x * scale.x, origin.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

void LayoutRect::ReadSettings(const nlohmann::json& settings) {
  Settings s(settings, kTypeName);
  s.Read("anchorMin", anchorMin);
  s.Read("anchorMax", anchorMax);
  s.Read("pivot", pivot);
  s.Read("sizeDelta", sizeDelta);
  s.Read("anchoredPosition", anchoredPosition);
}

}  // namespace Platform
