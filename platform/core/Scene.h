#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

namespace Platform {

// One loaded scene: its root objects in order. Loading another scene (Runtime::LoadScene)
// discards this one whole at the end of the frame: objects, components and routines.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  SceneObject& AddRoot(std::string name);
  SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
  std::size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(std::size_t index) const;

  // An object active in the hierarchy by name anywhere in the scene; "Move Left/True" names a
  // child "True" of an object "Move Left". nullptr when there is none.
  SceneObject* Find(std::string_view nameOrPath) const;

 private:
  friend class Runtime;
  friend class SceneObject;
  bool live_ = false;  // shown by the runtime: its objects get notifications
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Platform
