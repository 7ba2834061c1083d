#pragma once

#include <cstddef>
#include <functional>

namespace Platform {

// Runs work(i) for every i in [0, count) on up to one thread per core, the caller's among them,
// and returns when all are done; the first exception a call threw is rethrown then. Where the
// platform has no threads (a browser build without them) the calls run one after the other.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);
// Whether work can run on other threads than the caller's.
bool HasThreads();

}  // namespace Platform
