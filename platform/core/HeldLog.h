#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Platform {

// Error lines of work that may run on worker threads, several at once: while held they are kept,
// and the main thread logs them later (the log and its sinks are the main thread's).
class HeldLog {
 public:
  void Error(std::string line) {
    {
      const std::lock_guard<std::mutex> lock(lock_);
      if (holding_) {
        held_.push_back(std::move(line));
        return;
      }
    }
    Log::Error(line);
  }
  void Hold() {
    const std::lock_guard<std::mutex> lock(lock_);
    holding_ = true;
  }
  // Logs what was kept, in order, and stops holding.
  void Release() {
    std::vector<std::string> lines;
    {
      const std::lock_guard<std::mutex> lock(lock_);
      holding_ = false;
      lines.swap(held_);
    }
    for (const std::string& line : lines) Log::Error(line);
  }

 private:
  std::mutex lock_;
  bool holding_ = false;
  std::vector<std::string> held_;
};

}  // namespace Platform
