#include "platform/core/ParallelFor.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Platform {

namespace {
// The processors this process may run on: where it is held to a few, more workers than those only
// take turns with the main thread.
unsigned UsableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::thread::hardware_concurrency();
}

class Workers {
 public:
  Workers() {
    // Two at least: on two processors one worker left the opening's files queued behind its pictures.
    const unsigned count = std::clamp(UsableCores(), 3u, kMostThreads + 1) - 1;
    try {
      for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // No more threads to be had: those started do the work, or the callers themselves.
    }
  }
  ~Workers() {
    {
      const std::lock_guard<std::mutex> lock(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();  // once the queue is done
  }
  std::size_t Count() const { return threads_.size(); }
  void Post(std::function<void()> task) {
    {
      const std::lock_guard<std::mutex> lock(lock_);
      queue_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

 private:
  static constexpr unsigned kMostThreads = 8;
  void Serve() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(lock_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task();  // tasks keep their own failures
    }
    SDL_TLSCleanup();  // SDL keeps an error message per thread and frees it only when asked
  }
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

Workers& Shared() {
  static Workers workers;
  return workers;
}

// One ParallelFor's shared state: a worker may take up its part after the call has returned.
struct Batch {
  std::size_t count = 0;
  const std::function<void(std::size_t)>* work = nullptr;
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::condition_variable finished;
  std::size_t done = 0;
  std::exception_ptr failure;

  // Takes indexes until none is left.
  void Drain() {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) {
      std::exception_ptr thrown;
      try {
        (*work)(i);
      } catch (...) {
        thrown = std::current_exception();
      }
      const std::lock_guard<std::mutex> guard(lock);
      if (thrown && !failure) failure = thrown;
      if (++done == count) finished.notify_all();
    }
  }
};
}  // namespace

bool HasThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
  auto batch = std::make_shared<Batch>();
  batch->count = count;
  batch->work = &work;
  if (HasThreads() && count > 1) {
    Workers& workers = Shared();
    const std::size_t helpers = std::min(count - 1, workers.Count());
    for (std::size_t i = 0; i < helpers; ++i) workers.Post([batch] { batch->Drain(); });
  }
  batch->Drain();
  std::unique_lock<std::mutex> lock(batch->lock);
  batch->finished.wait(lock, [&] { return batch->done == count; });
  if (batch->failure) std::rethrow_exception(batch->failure);
}

std::future<void> RunAhead(std::function<void()> task) {
  auto job = std::make_shared<std::packaged_task<void()>>(std::move(task));
  std::future<void> result = job->get_future();
  if (HasThreads() && Shared().Count() > 0) {
    Shared().Post([job] { (*job)(); });
  } else {
    (*job)();
  }
  return result;
}

}  // namespace Platform
