#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Errors.h"

namespace Platform {

// A reference to a scene object or component that knows when its target is gone: Get() is
// nullptr once the target has been destroyed (from the moment Destroy() marks it), so a
// reference held across frames never reaches freed memory. Use it for every reference to another
// object or component kept beyond one call; a plain pointer or reference is fine within a call.
//
//   Handle<SceneObject> next = &page;    // from a pointer or a reference
//   if (next) next->SetActive(true);     // alive?
//   next->SetActive(true);               // NotFoundError when gone
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target_) alive_ = target_->Life().Watch();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

  // The target, or nullptr when there is none or it has been destroyed.
  T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T& operator*() const { return Target(); }
  T* operator->() const { return &Target(); }
  void Reset() { *this = Handle(); }

  // Compares targets; a destroyed target counts as none.
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  T& Target() const {
    T* target = Get();
    if (!target) throw NotFoundError(target_ ? "Reference to a destroyed object" : "Empty reference");
    return *target;
  }

  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace Platform
