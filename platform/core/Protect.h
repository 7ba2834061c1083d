#pragma once

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Platform {

// The hot-path form of Runtime::Guard: runs `step`, and on an exception logs one line
// "<describe()>: <message>". The description is built only when something failed.
template <class Describe, class Step>
bool Protect(Describe&& describe, Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    try {
      Log::Error(std::string(describe()) + ": " + e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      Log::Error(std::string(describe()) + ": unknown error");
    } catch (...) {
    }
  }
  return false;
}

}  // namespace Platform
