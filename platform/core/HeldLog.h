#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Platform {

// Error lines of work that may run on a worker thread: while held they are kept, and the main
// thread logs them later (the log and its sinks are the main thread's).
class HeldLog {
 public:
  void Error(std::string line) {
    if (holding_) {
      held_.push_back(std::move(line));
    } else {
      Log::Error(line);
    }
  }
  void Hold() { holding_ = true; }
  // Logs what was kept, in order, and stops holding.
  void Release() {
    holding_ = false;
    std::vector<std::string> lines;
    lines.swap(held_);
    for (const std::string& line : lines) Log::Error(line);
  }

 private:
  bool holding_ = false;
  std::vector<std::string> held_;
};

}  // namespace Platform
