#pragma once

#include <chrono>
#include <optional>

namespace Platform {

// When work spread over frames must stop for this frame; none: go on until it is done.
using Deadline = std::optional<std::chrono::steady_clock::time_point>;

inline bool Passed(const Deadline& deadline) { return deadline && std::chrono::steady_clock::now() >= *deadline; }

}  // namespace Platform
