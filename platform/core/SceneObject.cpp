/*
 * Keeps the object tree: ownership, activity, transforms, destruction and copying. Parents own
 * their children and components, while parent and scene pointers only look back, and a scene
 * pointer is held by roots alone. Changes that make a subtree active or inactive send
 * notifications down it, over snapshots because callbacks may change the tree. Destruction has two
 * stages: objects are marked at once, then the runtime frees those queued with it later. Copying
 * builds a detached tree, remaps its references and only then attaches and activates it.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <string>

#include "platform/core/Canvas.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/OwnedList.h"
#include "platform/core/Protect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace Platform {
namespace {
std::string Describe(const Component& c, const char* what) {
  return std::string(c.TypeName()) + "." + what + " on " + c.Object().Path();
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Gone for everyone before the first destructor runs; then children first, then our
  // components, so that no component outlives its object's subtree.
  life_.End();
  for (auto& c : components_) c->life_.End();
  FreeInOrder(children_);
  FreeInOrder(components_);
}

std::string SceneObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

const SceneObject& SceneObject::Root() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

Scene* SceneObject::GetScene() const { return Root().scene_; }

// A tree is live under the persistent root or in the scene being shown. Templates and half-built
// trees are neither, so they get no notifications.
bool SceneObject::IsLive() const {
  const SceneObject& root = Root();
  return root.persistent_ || (root.scene_ && root.scene_->live_);
}

SceneObject& SceneObject::Child(std::size_t index) const {
  if (index >= children_.size())
    throw ArgumentError("Child " + std::to_string(index) + " of " + Path() + " does not exist (" +
                        std::to_string(children_.size()) + " children)");
  return *children_[index];
}

// The new object has no components or children yet, so there is nobody to notify.
SceneObject& SceneObject::AddChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  child->parent_ = this;
  if (IsDestroyed()) child->life_.End();  // goes with its dying parent
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  if (!child) throw ArgumentError("AddChild: no object given to " + Path());
  if (child->parent_ || child->scene_ || child->persistent_)
    throw ArgumentError("AddChild: " + child->Path() + " is in a tree already");
  SceneObject& ref = *child;
  child->parent_ = this;
  children_.push_back(std::move(child));
  // Marking comes before the activity test, which is false for a destroyed object, so a child
  // added to a dying parent is never activated.
  if (IsDestroyed()) ref.MarkDestroyed();
  if (ref.ActiveInHierarchy()) ref.NotifyActivated();
  return ref;
}

// The list that owns this object: the parent's children, or the scene's roots for a root.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
  if (parent_) return parent_->children_;
  if (scene_) return scene_->roots_;
  throw ArgumentError(Path() + " has no parent");
}

void SceneObject::SetParent(SceneObject& parent, bool keepWorldPosition) {
  if (IsDestroyed() || &parent == parent_) return;
  // A cycle would cut the subtree off from its root and make each upward walk endless.
  for (const SceneObject* o = &parent; o; o = o->parent_)
    if (o == this) throw ArgumentError("Cannot move " + Path() + " under its own subtree");
  if (!parent_ && !scene_) throw ArgumentError(Path() + " is not in a tree and cannot be moved");

  // Both values depend on the current parent, so they are read before the move.
  const Vec3 world = WorldPosition();
  const bool wasActive = ActiveInHierarchy();
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = &parent;
  // Only a root carries a scene pointer; from here the scene is found through the parent.
  scene_ = nullptr;
  parent.children_.push_back(std::move(self));
  if (parent.IsDestroyed()) MarkDestroyed();
  if (keepWorldPosition) SetWorldPosition(world);

  // A move between two active parents changes nothing for the components, so it sends no
  // notification.
  const bool isActive = ActiveInHierarchy();
  if (wasActive && !isActive) NotifyDeactivated();
  if (!wasActive && isActive) NotifyActivated();
}

int SceneObject::SiblingIndex() const {
  if (!parent_ && !scene_) return 0;
  auto& siblings = const_cast<SceneObject*>(this)->Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the final position and is clamped to the list. Moving A to 2 in A, B, C, D first
// leaves B, C, D, then inserts A at 2 and gives B, C, A, D.
void SceneObject::SetSiblingIndex(int index) {
  if (!parent_ && !scene_) return;
  auto& siblings = Siblings();
  const int last = static_cast<int>(siblings.size()) - 1;
  const int target = std::clamp(index, 0, last);
  const int current = SiblingIndex();
  if (target == current) return;
  auto self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + target, std::move(self));
}

// Far above a real index, so the clamp turns it into the last position.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Needs an object that is not destroyed, an active flag on it and each ancestor, and a live tree.
bool SceneObject::ActiveInHierarchy() const {
  if (IsDestroyed()) return false;
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return IsLive();
}

// Under an inactive parent only the flag changes; the notification comes when the parent becomes
// active.
void SceneObject::SetActive(bool active) {
  if (active == active_) return;
  const bool was = ActiveInHierarchy();
  active_ = active;
  const bool is = ActiveInHierarchy();
  if (was && !is) NotifyDeactivated();
  if (!was && is) NotifyActivated();
}

void SceneObject::NotifyActivated() {
  // Snapshots: callbacks may add, move or destroy objects and components.
  std::vector<Component*> components;
  components.reserve(components_.size());
  for (const auto& c : components_) components.push_back(c.get());
  for (Component* c : components) {
    // Checked for each component, because an earlier callback may have destroyed this one or
    // switched the object off.
    if (c->IsDestroyed() || !ActiveInHierarchy()) continue;
    Protect([&] { return Describe(*c, "OnActivate"); }, [&] { c->OnActivate(); });
    // started_ stays set after the first run, so a later activation calls OnActivate again but
    // does not queue another OnStart.
    if (!c->started_ && !c->IsDestroyed() && ActiveInHierarchy() && Runtime::Exists())
      Runtime::Current().QueueStart(*c);
  }
  std::vector<SceneObject*> children;
  children.reserve(children_.size());
  for (const auto& ch : children_) children.push_back(ch.get());
  // A child moved away by a callback is skipped, since SetParent has dealt with its notifications.
  for (SceneObject* child : children)
    if (child->parent_ == this && child->ActiveInHierarchy()) child->NotifyActivated();
}

void SceneObject::NotifyDeactivated(bool destroying) {
  // A callback that makes the object active again ends the deactivation: the components and
  // children not reached yet have just heard their activation and stay active.
  auto reactivated = [&] { return !destroying && ActiveInHierarchy(); };
  std::vector<Component*> components;
  components.reserve(components_.size());
  for (const auto& c : components_) components.push_back(c.get());
  for (Component* c : components) {
    if (reactivated()) return;
    if (c->IsDestroyed()) continue;
    // Routines stop before the callback, so OnDeactivate already finds the old ones gone.
    c->StopRoutines();
    Protect([&] { return Describe(*c, "OnDeactivate"); }, [&] { c->OnDeactivate(); });
  }
  std::vector<SceneObject*> children;
  children.reserve(children_.size());
  for (const auto& ch : children_) children.push_back(ch.get());
  for (SceneObject* child : children) {
    if (reactivated()) return;
    // This tests the child's own flag, as ActiveInHierarchy is already false below an inactive
    // parent. A child switched off by itself was not active before and hears nothing.
    if (child->parent_ == this && child->active_ && !child->IsDestroyed()) child->NotifyDeactivated(destroying);
  }
}

// A canvas nested under another canvas is not a root and is placed like an ordinary object.
bool SceneObject::IsCanvasRoot() const {
  if (!canvas_) return false;
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o->canvas_) return false;
  return true;
}

static Vec2 ScreenSize() {
  if (!Runtime::Exists()) return {540, 960};
  const Runtime& r = Runtime::Current();
  return {static_cast<float>(r.ScreenWidth()), static_cast<float>(r.ScreenHeight())};
}

// The position has three sources, in this order: the screen centre for a root canvas, the layout
// rectangle, then the stored value. A 540x960 screen puts a root canvas at (270, 480, 0).
Vec3 SceneObject::LocalPosition() const {
  if (IsCanvasRoot()) {
    const Vec2 screen = ScreenSize();
    return {screen.x / 2, screen.y / 2, 0};
  }
  if (rect_) return rect_->ComputeLocalPosition();
  return position_;
}

void SceneObject::SetLocalPosition(Vec3 position) {
  if (IsCanvasRoot()) return;  // pinned to the screen centre
  if (rect_)
    rect_->SetFromLocalPosition(position);
  else
    position_ = position;
}

// On a root canvas the stored scale is ignored in favour of the canvas's own factor.
Vec3 SceneObject::LocalScale() const {
  if (IsCanvasRoot()) {
    const float k = canvas_->ScaleFactor();
    return {k, k, 1};
  }
  return scale_;
}

Vec3 SceneObject::WorldScale() const {
  Vec3 s = LocalScale();
  for (const SceneObject* o = parent_; o; o = o->parent_) s = Scale(s, o->LocalScale());
  return s;
}

// A parent at x = 100 with world scale 2 puts a child with local x = 10 at 100 + 2 * 10 = 120.
Vec3 SceneObject::WorldPosition() const {
  if (!parent_) return LocalPosition();
  return parent_->WorldPosition() + Scale(parent_->WorldScale(), LocalPosition());
}

// Reverses WorldPosition: under a parent at x = 100 with scale 2, world x = 120 becomes local (120
// - 100) / 2 = 10.
void SceneObject::SetWorldPosition(Vec3 position) {
  if (!parent_) {
    SetLocalPosition(position);
    return;
  }
  const Vec3 origin = parent_->WorldPosition();
  const Vec3 scale = parent_->WorldScale();
  // An axis with zero parent scale has no inverse, so its local value becomes 0 instead of
  // infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
  const Vec3 d = position - origin;
  SetLocalPosition({div(d.x, scale.x), div(d.y, scale.y), div(d.z, scale.z)});
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  if (!component) throw ArgumentError("AddComponent: no component given to " + Path());
  Component& ref = *component;
  // Set before any callback, because Describe and the component itself reach the object through
  // it.
  ref.object_ = this;
  // The first LayoutRect and the first Canvas are remembered, which spares the transform methods a
  // search through the components.
  if (!rect_)
    if (auto* r = dynamic_cast<LayoutRect*>(&ref)) rect_ = r;
  if (!canvas_)
    if (auto* c = dynamic_cast<Canvas*>(&ref)) canvas_ = c;
  if (IsDestroyed()) ref.life_.End();
  // The component joins the list before OnActivate, so the callback already finds it there.
  components_.push_back(std::move(component));
  if (ActiveInHierarchy()) {
    Protect([&] { return Describe(ref, "OnActivate"); }, [&] { ref.OnActivate(); });
    if (!ref.started_ && !ref.IsDestroyed() && ActiveInHierarchy() && Runtime::Exists())
      Runtime::Current().QueueStart(ref);
  }
  return ref;
}

// Marks the whole subtree without running deactivation callbacks or freeing memory; Destroy sends
// the callbacks first.
void SceneObject::MarkDestroyed() {
  life_.End();
  // Routines too: one started by a deactivation callback on the way must not run.
  for (auto& c : components_) {
    c->life_.End();
    c->StopRoutines();
  }
  for (auto& ch : children_) ch->MarkDestroyed();
}

void SceneObject::Destroy() {
  if (IsDestroyed() || persistent_) return;
  // Must come before the marking, because NotifyDeactivated skips destroyed components. Passing
  // true makes it run to the end even if a callback switches the object on again.
  if (ActiveInHierarchy()) NotifyDeactivated(true);
  if (IsDestroyed()) return;  // a deactivation callback destroyed it already
  MarkDestroyed();
  // A detached object is in no owning list the runtime could erase it from, so it is marked and
  // left to its holder.
  if (Runtime::Exists() && (parent_ || scene_)) Runtime::Current().DeferDestroy(*this);
}

void SceneObject::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  SceneObject& owner = component.Object();
  if (owner.ActiveInHierarchy()) {
    component.StopRoutines();
    Protect([&] { return Describe(component, "OnDeactivate"); }, [&] { component.OnDeactivate(); });
  }
  if (component.IsDestroyed()) return;
  component.life_.End();
  // Stopped a second time, since OnDeactivate may have started a new routine.
  component.StopRoutines();
  // The shortcuts are cleared now, because the component is freed later and they would then
  // dangle.
  if (owner.rect_ == &component) owner.rect_ = nullptr;
  if (owner.canvas_ == &component) owner.canvas_ = nullptr;
  if (Runtime::Exists()) Runtime::Current().DeferDestroy(component);
}

// Copies into a tree without parent or scene, so nothing is notified on the way. The map pairs
// each original with its copy, and copies collects the new components for the remapping. Destroyed
// components and children are left out.
std::unique_ptr<SceneObject> SceneObject::CopyTree(const SceneObject& original, CloneMap& map,
                                                   std::vector<Component*>& copies) {
  auto copy = std::make_unique<SceneObject>(original.name_);
  copy->active_ = original.active_;
  copy->position_ = original.position_;
  copy->scale_ = original.scale_;
  map.Add(&original, copy.get());
  for (const auto& c : original.components_) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> cc = c->Clone();
    cc->object_ = copy.get();
    if (!copy->rect_)
      if (auto* r = dynamic_cast<LayoutRect*>(cc.get())) copy->rect_ = r;
    if (!copy->canvas_)
      if (auto* cv = dynamic_cast<Canvas*>(cc.get())) copy->canvas_ = cv;
    map.Add(c.get(), cc.get());
    copies.push_back(cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& child : original.children_) {
    if (child->IsDestroyed()) continue;
    auto cc = CopyTree(*child, map, copies);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, SceneObject& parent) {
  CloneMap map;
  std::vector<Component*> copies;
  auto copy = CopyTree(original, map, copies);
  // Remapping waits for the complete tree, because a component may refer to an object or component
  // that is copied after it.
  for (Component* c : copies) c->Remap(map);
  SceneObject& ref = *copy;
  copy->parent_ = &parent;
  parent.children_.push_back(std::move(copy));
  if (parent.IsDestroyed()) ref.MarkDestroyed();
  // Activation comes last, so callbacks see remapped references and the final parent.
  if (ref.ActiveInHierarchy()) ref.NotifyActivated();
  return ref;
}

}  // namespace Platform
