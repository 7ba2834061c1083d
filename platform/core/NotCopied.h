#pragma once

#include <type_traits>

namespace Platform {

// A member that copies of its holder do not take: listeners bound to the original's owner, the
// objects it built, what it registered. The holder's copy constructor can then stay defaulted, so
// a setting added later is copied without being listed. A copy starts from T{}; there is no other
// initial value (no initializer compiles), so T{} must be the fresh state: std::optional for
// "none yet". A move takes the value along. Used as T itself, except that `auto x = member;`
// copies nothing: snapshot into a named T.
template <class T>
class NotCopied : public T {
 public:
  using T::operator=;
  NotCopied() = default;
  NotCopied(const NotCopied&) : T() {}
  NotCopied(NotCopied&&) = default;
  NotCopied& operator=(const NotCopied&) = delete;
  NotCopied& operator=(NotCopied&&) = default;
};

// Flags, counters and plain pointers.
template <class T>
requires std::is_scalar_v<T>
class NotCopied<T> {
 public:
  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied(NotCopied&&) = default;
  NotCopied& operator=(const NotCopied&) = delete;
  NotCopied& operator=(NotCopied&&) = default;
  NotCopied& operator=(T value) {
    value_ = value;
    return *this;
  }
  operator T() const { return value_; }
  T operator->() const requires std::is_pointer_v<T> { return value_; }

 private:
  T value_{};
};

}  // namespace Platform
