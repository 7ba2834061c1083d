#include "platform/media/StartUp.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Errors.h"

namespace Platform {

namespace {
// The failure with the step named, and of the same kind where the caller tells kinds apart.
[[noreturn]] void Rethrow(const std::string& step) {
  const std::string lead = "start-up step \"" + step + "\": ";
  try {
    throw;
  } catch (const ResourceError& e) {
    throw ResourceError(lead + e.what());
  } catch (const ArgumentError& e) {
    throw ArgumentError(lead + e.what());
  } catch (const std::exception& e) {
    throw std::runtime_error(lead + e.what());
  } catch (...) {
    throw std::runtime_error(lead + "unknown failure");
  }
}
}  // namespace

StartUp& StartUp::Add(std::string name, std::vector<std::string> needs, std::function<void()> run) {
  return AddInPieces(std::move(name), std::move(needs), [run = std::move(run)] {
    run();
    return true;
  });
}

StartUp& StartUp::AddInPieces(std::string name, std::vector<std::string> needs, std::function<bool()> piece) {
  for (const std::string& need : needs)
    if (std::none_of(steps_.begin(), steps_.end(), [&](const Step& s) { return s.name == need; }))
      throw ArgumentError("start-up step \"" + name + "\" needs \"" + need + "\", which is not listed before it");
  steps_.push_back({std::move(name), std::move(needs), std::move(piece)});
  return *this;
}

bool StartUp::RunPiece() {
  if (failed_) throw std::logic_error("the start-up failed and cannot go on");
  if (Done()) return false;
  const Step& step = steps_[next_];
  try {
    if (step.piece()) ++next_;
  } catch (...) {
    failed_ = true;
    Rethrow(step.name);
  }
  return !Done();
}

void StartUp::RunAll() {
  while (RunPiece()) {
  }
}

const std::string& StartUp::NextName() const {
  static const std::string none;
  return Done() ? none : steps_[next_].name;
}

}  // namespace Platform
