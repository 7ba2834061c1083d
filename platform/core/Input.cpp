#include "platform/core/Input.h"

#include <algorithm>

namespace Platform {

void Input::BeginFrame() {
  withheld_ = false;
  released_.fill(false);
  pointerPressed_ = false;
  pointerReleased_ = false;
  std::erase_if(touches_, [](const Touch& t) { return t.lifted; });
  for (auto& t : touches_) {
    t.delta = {};
    t.fresh = false;
    t.reports.clear();
  }
}

bool Input::Active() const {
  // Read before Withhold matters: a finger on an ad overlay is the player's too.
  return pointerPressed_ || pointerReleased_ || pointerDown_ || !touches_.empty() ||
         std::find(released_.begin(), released_.end(), true) != released_.end();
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

Input::Touch Input::NewTouch(long long id, Vec2 position, double time) {
  Touch t;
  t.id = id;
  t.position = position;
  t.reports.push_back({time, position});
  return t;
}

void Input::TouchDown(long long id, Vec2 position, double time) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  if (it != touches_.end()) {
    it->delta = it->delta + (position - it->position);
    it->position = position;
    it->lifted = false;  // down again before a frame saw it go up
    it->reports.push_back({time, position});
    return;
  }
  touches_.push_back(NewTouch(id, position, time));
}

void Input::TouchMove(long long id, Vec2 position, double time) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) {
    touches_.push_back(NewTouch(id, position, time));
    return;
  }
  it->delta = it->delta + (position - it->position);
  it->position = position;
  it->reports.push_back({time, position});
}

void Input::TouchUp(long long id) {
  // A tap shorter than a frame, or the end of a flick that frame has not seen, must still reach the
  // frame: it leaves at the next BeginFrame.
  for (auto& t : touches_)
    if (t.id == id && (t.fresh || !t.reports.empty())) t.lifted = true;
  std::erase_if(touches_, [&](const Touch& t) { return t.id == id && !t.lifted; });
}

}  // namespace Platform
