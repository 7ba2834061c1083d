#include "platform/core/Input.h"

#include <algorithm>

namespace Platform {

void Input::BeginFrame() {
  released_.fill(false);
  pointerPressed_ = false;
  pointerReleased_ = false;
  for (auto& t : touches_) t.delta = {};
}

void Input::PressPointer(Vec2 position) {
  pointer_ = position;
  pointerPressed_ = true;
  pointerDown_ = true;
}

void Input::ReleasePointer(Vec2 position) {
  pointer_ = position;
  pointerReleased_ = true;
  pointerDown_ = false;
}

void Input::TouchDown(long long id, Vec2 position) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  if (it != touches_.end()) {
    it->delta = it->delta + (position - it->position);
    it->position = position;
    return;
  }
  touches_.push_back({id, position, {}});
}

void Input::TouchMove(long long id, Vec2 position) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) {
    touches_.push_back({id, position, {}});
    return;
  }
  it->delta = it->delta + (position - it->position);
  it->position = position;
}

void Input::TouchUp(long long id) {
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; }),
                 touches_.end());
}

}  // namespace Platform
