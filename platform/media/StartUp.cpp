/*
 * Builds an ordered list of named steps and runs it front to back. Add accepts a step only if its
 * needs are already listed, so list order alone satisfies them and RunNext checks nothing. A step
 * that throws sets a flag that makes later RunNext calls throw.
 */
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
    // Throws the exception in flight again to sort it by type, so call this only inside a catch
    // block: with none in flight, a bare throw ends the program.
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
  const auto listed = [&](const std::string& step) {
    return std::any_of(steps_.begin(), steps_.end(), [&](const Step& s) { return s.name == step; });
  };
  // Needs are names: one listed twice could mean either.
  if (listed(name)) throw ArgumentError("start-up step \"" + name + "\" is listed twice");
  for (const std::string& need : needs)
    if (!listed(need))
      throw ArgumentError("start-up step \"" + name + "\" needs \"" + need + "\", which is not listed before it");
  steps_.push_back({std::move(name), std::move(needs), std::move(run)});
  return *this;
}

bool StartUp::RunNext() {
  if (failed_) throw std::logic_error("the start-up failed and cannot go on");
  if (Done()) return false;
  const Step& step = steps_[next_];
  try {
    step.run();
    // Reached only when the step returns, so a failed step is not counted as done and NextName
    // still gives its name.
    ++next_;
  } catch (...) {
    failed_ = true;
    Rethrow(step.name);
  }
  return !Done();
}

void StartUp::RunAll() {
  while (RunNext()) {
  }
}

const std::string& StartUp::NextName() const {
  static const std::string none;
  return Done() ? none : steps_[next_].name;
}

}  // namespace Platform
