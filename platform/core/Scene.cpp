/*
 * Owns the root objects of one scene and finds objects in them by name or path. A root gets its
 * scene pointer here and has no parent, which is how objects deeper in the tree reach their scene.
 * Adding a root to a live scene activates it at once; otherwise activation waits until the runtime
 * shows the scene. A lookup splits the path, matches the first part and follows the rest through
 * active children.
 */
#include "platform/core/Scene.h"

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/OwnedList.h"

namespace Platform {
namespace {
// "Move Left/True" gives two parts and a text without a slash gives one, so parts[0] always
// exists. The parts are views into the caller's text.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Follows the rest of a path down active children by exact names.
const SceneObject* Follow(const SceneObject& from, const std::vector<std::string_view>& parts) {
  const SceneObject* at = &from;
  // The caller has matched part 0 already, so the descent starts at part 1.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const SceneObject* next = nullptr;
    for (std::size_t c = 0; c < at->ChildCount() && !next; ++c) {
      const SceneObject& child = at->Child(c);
      if (!child.IsDestroyed() && child.ActiveSelf() && child.Name() == parts[i]) next = &child;
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { FreeInOrder(roots_); }

SceneObject& Scene::AddRoot(std::string name) { return AddRoot(std::make_unique<SceneObject>(std::move(name))); }

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  if (!object) throw ArgumentError("Scene " + name_ + ": no object to add");
  SceneObject& ref = *object;
  object->parent_ = nullptr;
  object->scene_ = this;
  roots_.push_back(std::move(object));
  if (live_ && ref.ActiveInHierarchy()) ref.NotifyActivated();
  return ref;
}

SceneObject& Scene::Root(std::size_t index) const {
  if (index >= roots_.size()) throw ArgumentError("Scene " + name_ + " has no root " + std::to_string(index));
  return *roots_[index];
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  const bool fromRoot = nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  const auto parts = SplitPath(nameOrPath);
  const SceneObject* found = nullptr;
  for (std::size_t r = 0; r < roots_.size() && !found; ++r) {
    const SceneObject& root = *roots_[r];
    if (root.IsDestroyed() || !root.ActiveSelf()) continue;
    if (fromRoot) {
      if (root.Name() == parts[0]) found = Follow(root, parts);
      continue;
    }
    root.Walk(false, [&](const SceneObject& o) {
      // When the rest of the path fails here, found stays null and the walk goes on to another
      // object of that name.
      if (o.Name() == parts[0]) found = Follow(o, parts);
      return found == nullptr;
    });
  }
  return const_cast<SceneObject*>(found);
}

}  // namespace Platform
