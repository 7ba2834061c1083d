#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace Platform {

// Work for other threads goes to one set of worker threads, started when first needed and kept
// for the game's life: starting threads while a screen opens would cost more than the work.

// Runs work(i) for every i in [0, count) on the workers and the caller's thread, and returns when
// all are done; the first exception a call threw is rethrown then. Where the platform has no
// threads (a browser build without them) the calls run one after the other.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);
// Runs `task` on a worker; the future is ready once it has run, with its exception if it threw.
// Without threads the task runs before this returns.
std::future<void> RunAhead(std::function<void()> task);
// Whether work can run on other threads than the caller's.
bool HasThreads();

}  // namespace Platform
