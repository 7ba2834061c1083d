#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace TestSupport {

// The process-wide state a test sets (current resource store, preference store and ad client,
// log sink, seed source, Globals) set in one place and put back, when the scope ends, to exactly
// what it was before, last change first. Declare it after the stores it points at, so that it
// restores before they go.
//
//   TestSupport::ScopedGlobals globals;
//   globals.Set(&Platform::ResourceStore::SetCurrent, &store)
//       .Set(&Platform::Log::SetSink, sink)
//       .Keep(Globals::THEME);
class ScopedGlobals {
 public:
  ScopedGlobals() = default;
  ScopedGlobals(const ScopedGlobals&) = delete;
  ScopedGlobals& operator=(const ScopedGlobals&) = delete;
  ~ScopedGlobals() {
    while (!undo_.empty()) {
      std::function<void()> undo = std::move(undo_.back());
      undo_.pop_back();
      undo();
    }
  }

  // Calls set(value) now and set(what it returned) at the end: for setters that hand back what
  // they replace (SetCurrent, SetSink, SetSeedSource).
  template <class Value, class Arg>
  ScopedGlobals& Set(Value (*set)(Value), Arg&& value) {
    Value previous = set(Value(std::forward<Arg>(value)));
    undo_.push_back([set, previous = std::move(previous)]() mutable { set(std::move(previous)); });
    return *this;
  }

  // Writes the variable's present value back at the end.
  template <class T>
  ScopedGlobals& Keep(T& variable) {
    undo_.push_back([&variable, saved = variable] { variable = saved; });
    return *this;
  }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace TestSupport
