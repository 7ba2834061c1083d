#pragma once

#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

namespace Commons {

// The place under a parent for a template copied there later, when it is first needed: the copy
// goes right after the child that was the parent's last when the slot was taken, where a copy made
// then would stand, under whatever has been laid over the parent since. With that child gone, the
// copy goes last.
class TemplateSlot {
 public:
  TemplateSlot() = default;
  explicit TemplateSlot(Platform::SceneObject& parent);

  // Whether the slot was taken under a parent.
  bool Taken() const { return taken_; }

  // A copy of `original` in the slot; NotFoundError when the slot was never taken or its parent is
  // gone.
  Platform::SceneObject& Copy(const Platform::SceneObject& original) const;

 private:
  Platform::Handle<Platform::SceneObject> parent_;
  Platform::Handle<Platform::SceneObject> before_;
  bool taken_ = false;
};

}  // namespace Commons
