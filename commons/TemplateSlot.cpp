/*
 * Remembers a parent and its last child through handles, and later places a copy directly after
 * that child.
 */
#include "commons/TemplateSlot.h"

#include "platform/core/SceneObject.h"

namespace Commons {

TemplateSlot::TemplateSlot(Platform::SceneObject& parent) : parent_(&parent), taken_(true) {
  if (parent.ChildCount() > 0) before_ = &parent.Child(parent.ChildCount() - 1);
}

Platform::SceneObject& TemplateSlot::Copy(const Platform::SceneObject& original) const {
  Platform::SceneObject& copy = Platform::SceneObject::Instantiate(original, *parent_);
  // A child moved to another parent has an index that means nothing here, so the copy then stays
  // where Instantiate put it.
  if (before_ != nullptr && before_->Parent() == parent_.Get()) copy.SetSiblingIndex(before_->SiblingIndex() + 1);
  return copy;
}

}  // namespace Commons
