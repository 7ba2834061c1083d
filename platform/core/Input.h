#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

// Tab with Shift held is BackTab; Enter is also the keypad's Enter and the space bar.
enum class Key { Left, Right, Up, Down, Escape, Tab, BackTab, Enter };

// One report of a finger: where it was, at the time its event was made (seconds on the event
// clock, which only orders reports against each other: it is not the frame clock).
struct TouchReport {
  double time = 0;
  Vec2 position;
};

// The input of the current frame, in screen pixels (x right, y up). The window layer (or the test
// driver) feeds it between frames; game code only reads it.
class Input {
 public:
  // --- read by the game ---
  bool KeyReleased(Key key) const { return !withheld_ && released_[static_cast<int>(key)]; }
  // Hides a key release from every later reader: the keyboard focus used it.
  void TakeKey(Key key) { released_[static_cast<int>(key)] = false; }
  bool PointerPressed() const { return !withheld_ && pointerPressed_; }    // went down this frame
  bool PointerReleased() const { return !withheld_ && pointerReleased_; }  // went up this frame
  bool PointerDown() const { return !withheld_ && pointerDown_; }
  Vec2 PointerPosition() const { return pointer_; }
  int TouchCount() const { return withheld_ ? 0 : static_cast<int>(touches_.size()); }
  // Hides the rest of this frame's keys, pointer and touches from every later reader: what stands
  // for another app in front of the game (a full-screen ad) has read them, and the game must not.
  void Withhold() { withheld_ = true; }
  // Whether the player did anything this frame: a key, the mouse button, a finger on the screen.
  bool Active() const;
  Vec2 TouchPosition(int index = 0) const { return touches_.at(index).position; }
  Vec2 TouchDelta(int index = 0) const { return touches_.at(index).delta; }
  // The platform's id of a touch. Fingers on the screen at once have different ids, but a new
  // finger may get the id of one lifted before (Android numbers them from 0).
  long long TouchId(int index = 0) const { return touches_.at(index).id; }
  // The touch came down since the last frame.
  bool TouchBegan(int index = 0) const { return touches_.at(index).fresh; }
  // The touch's reports since the last frame, oldest first: where it came down and each movement,
  // at their events' own times. A busy frame sees several; a frame no report reached, none.
  std::span<const TouchReport> TouchReports(int index = 0) const { return touches_.at(index).reports; }

  // --- fed by the platform ---
  // Clears the per-frame edges (released keys, pressed/released pointer, touch movement).
  void BeginFrame();
  void ReleaseKey(Key key) { released_[static_cast<int>(key)] = true; }
  void PressPointer(Vec2 position);
  void ReleasePointer(Vec2 position);
  void MovePointer(Vec2 position) { pointer_ = position; }
  // Touch with id `id` is down at `position`, reported at `time` on the event clock; movement
  // since the last frame accumulates.
  void TouchDown(long long id, Vec2 position, double time);
  void TouchMove(long long id, Vec2 position, double time);
  void TouchUp(long long id);

 private:
  struct Touch {
    long long id = 0;
    Vec2 position;
    Vec2 delta;
    bool fresh = true;    // came down since the last BeginFrame
    bool lifted = false;  // went up before any frame saw it: kept for one frame
    std::vector<TouchReport> reports;
  };
  static Touch NewTouch(long long id, Vec2 position, double time);
  std::array<bool, 8> released_{};
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  bool pointerDown_ = false;
  Vec2 pointer_;
  std::vector<Touch> touches_;
  bool withheld_ = false;
};

}  // namespace Platform
