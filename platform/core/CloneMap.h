#pragma once

#include <unordered_map>

#include "platform/core/Handle.h"

namespace Platform {

class SceneObject;
class Component;

// Originals to copies, filled while a subtree is copied; references that point outside the copied
// subtree are kept as they are.
class CloneMap {
 public:
  void Add(const SceneObject* original, SceneObject* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }

  SceneObject* Map(SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
  }
  template <class T>
  T* Map(T* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  Handle<T> Map(const Handle<T>& original) const {
    return Handle<T>(Map(original.Get()));
  }

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace Platform
