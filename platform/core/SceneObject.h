#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LifeFlag.h"
#include "platform/core/Math.h"

namespace Platform {

class Scene;
class LayoutRect;
class Canvas;

// A named node of the scene tree. Parents own their children and objects own their components
// (unique_ptr: one owner each). Structure changes made while a frame runs are safe: destruction
// is deferred to the end of the frame (the object is inert until then) and objects added during a
// pass first run on the next pass.
//
// Positions: world objects (sprites, camera) are in world units; objects under a Canvas are in
// screen pixels (x right, y up), the canvas object sitting at the screen centre with the canvas
// scale factor as its scale. An object that carries a LayoutRect takes its local position from
// the rectangle's anchors and anchored position (see LayoutRect).
class SceneObject {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Names from the root down, separated by "/" (for messages).
  std::string Path() const;

  // --- tree ---
  SceneObject* Parent() const { return parent_; }
  Scene* GetScene() const;
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const;
  // A new active object, last among the children.
  SceneObject& AddChild(std::string name);
  // Adopts a detached tree as the last child (notified as activated when it becomes active).
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);
  // Moves this object under another parent (last child). World position is kept when asked.
  void SetParent(SceneObject& parent, bool keepWorldPosition = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // --- activity ---
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- transform ---
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  // The canvas root's scale is its canvas scale factor.
  Vec3 LocalScale() const;
  void SetLocalScale(Vec3 scale) { scale_ = scale; }
  // Product of the scales of this object and its ancestors.
  Vec3 WorldScale() const;

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  // The first live component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Over this object and its subtree in pre-order. Without includeInactive only objects active in
  // the hierarchy count.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const SceneObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Cached pointer to this object's LayoutRect, if it has one.
  LayoutRect* Rect() const { return rect_; }
  // True for a canvas that has no canvas above it: it sits at the screen centre.
  bool IsCanvasRoot() const;

  // --- life ---
  // Destroys this object and its subtree at the end of the frame.
  void Destroy();
  static void Destroy(Component& component);
  bool IsDestroyed() const { return !life_.Alive(); }
  // Watched by the handles that point at this object.
  const LifeFlag& Life() const { return life_; }

  // Copies `original` (subtree, components and their settings, own active flags) as the last
  // child of `parent`. The copy of an inactive original is inactive.
  static SceneObject& Instantiate(const SceneObject& original, SceneObject& parent);

  // Pre-order walk of this object and its descendants; visit returns false to stop.
  // Without includeInactive, inactive descendants are skipped with their subtree (this object is
  // always visited).
  template <class F>
  void Walk(bool includeInactive, F&& visit) const {
    WalkImpl(includeInactive, visit);
  }

 private:
  friend class Runtime;
  friend class Scene;
  Component& Attach(std::unique_ptr<Component> component);
  // In a scene that the runtime shows, or under the persistent root.
  bool IsLive() const;
  const SceneObject& Root() const;
  void NotifyActivated();
  // destroying: the object goes whatever the callbacks do, so none of them can end the pass.
  void NotifyDeactivated(bool destroying = false);
  void MarkDestroyed();
  std::vector<std::unique_ptr<SceneObject>>& Siblings();
  static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, CloneMap& map,
                                               std::vector<Component*>& copies);
  template <class F>
  bool WalkImpl(bool includeInactive, F& visit) const {
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
      const SceneObject& child = *children_[i];
      if (child.IsDestroyed()) continue;
      if (!includeInactive && !child.active_) continue;
      if (!child.WalkImpl(includeInactive, visit)) return false;
    }
    return true;
  }

  std::string name_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  LifeFlag life_;
  Vec3 position_{};  // local position (objects without a LayoutRect)
  Vec3 scale_{1, 1, 1};
  LayoutRect* rect_ = nullptr;
  Canvas* canvas_ = nullptr;
  bool persistent_ = false;  // the runtime's persistent root
};

}  // namespace Platform
