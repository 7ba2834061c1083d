#pragma once

#include <memory>

namespace Platform {

// Whether a scene object or component is still alive, shared with the handles that point at it
// (see Handle). Life ends when the owner is marked destroyed, not only when it is freed at the end
// of the frame, so a handle never reaches an inert object. A copy starts a life of its own.
class LifeFlag {
 public:
  LifeFlag() = default;
  LifeFlag(const LifeFlag&) {}
  LifeFlag& operator=(const LifeFlag&) = delete;
  ~LifeFlag() { End(); }

  bool Alive() const { return alive_; }
  void End() {
    alive_ = false;
    if (shared_) *shared_ = false;
  }
  // The flag that handles watch; made on the first request.
  std::shared_ptr<const bool> Watch() const {
    if (!shared_) shared_ = std::make_shared<bool>(alive_);
    return shared_;
  }

 private:
  bool alive_ = true;
  mutable std::shared_ptr<bool> shared_;
};

}  // namespace Platform
