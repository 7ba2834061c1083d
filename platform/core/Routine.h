#pragma once

#include <coroutine>
#include <exception>

// Frame routines: C++20 coroutines started on a component and stepped by the runtime.
//
//   Routine Blink(BlinkAnimator* self) {
//     while (true) { self->Toggle(); co_await WaitSeconds(0.5f); }
//   }
//   component.StartRoutine(Blink(this));
//
// `co_await WaitSeconds(0)` resumes on the next frame. A routine stops for good when its object
// becomes inactive or is destroyed; it is never resumed afterwards. Routine bodies take their
// parameters by value and are never capturing lambdas (captures die with the closure).
namespace Platform {

struct WaitSeconds {
  float seconds = 0;
  explicit WaitSeconds(float s) : seconds(s) {}
};

class Routine {
 public:
  struct promise_type {
    float wait = 0;            // seconds asked by the last co_await
    bool waiting = false;      // set by the awaiter, read by the scheduler
    std::exception_ptr error;  // a throwing step ends the routine; the scheduler logs it

    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }  // first step runs in the frame loop
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    auto await_transform(WaitSeconds w) noexcept {
      struct Awaiter {
        promise_type* p;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {
          p->wait = seconds;
          p->waiting = true;
        }
        void await_resume() const noexcept {}
      };
      return Awaiter{this, w.seconds};
    }
  };

  // The coroutine itself; not to be mixed up with Handle<T>, a reference to a scene object.
  using Coroutine = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Coroutine c) : coroutine_(c) {}
  Routine(Routine&& o) noexcept : coroutine_(o.coroutine_) { o.coroutine_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      coroutine_ = o.coroutine_;
      o.coroutine_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(coroutine_); }
  bool Done() const { return !coroutine_ || coroutine_.done(); }
  Coroutine GetCoroutine() const { return coroutine_; }

 private:
  void Reset() {
    if (coroutine_) coroutine_.destroy();  // only ever called while suspended
    coroutine_ = nullptr;
  }
  Coroutine coroutine_;
};

}  // namespace Platform
