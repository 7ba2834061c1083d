/*
 * Gives each index its own atomic counter, so a skipped or repeated index shows as a count other
 * than 1, whichever thread ran it. The first test covers plain loops and one with throwing calls.
 * The second blocks tasks started through RunAhead while a ParallelFor runs, then nests a
 * ParallelFor inside such a task.
 */
#include "platform/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace {

TEST(ParallelForTest, EveryIndexRunsOnceAndTheFirstFailureComesBackAfterAllRan) {
  for (std::size_t count : {0u, 1u, 3u, 1000u}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> runs(count);
    Platform::ParallelFor(count, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << i;
  }
  std::vector<std::atomic<int>> runs(200);
  // Indices 7, 57, 107 and 157 throw, yet one exception comes out and the other indices must still
  // have run.
  EXPECT_THROW(Platform::ParallelFor(runs.size(),
                                     [&](std::size_t i) {
                                       ++runs[i];
                                       if (i % 50 == 7) throw std::runtime_error("no");
                                     }),
               std::runtime_error);
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
}

}  // namespace

namespace {

TEST(ParallelForTest, WorkRunAheadCarriesItsFailureAndBusyWorkersDoNotHoldUpAParallelFor) {
  EXPECT_THROW(Platform::RunAhead([] { throw std::runtime_error("no"); }).get(), std::runtime_error);

  // Every worker waits on a gate; a ParallelFor meanwhile is done by its caller alone.
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::vector<std::future<void>> blocked;
  for (int i = 0; i < 16; ++i) blocked.push_back(Platform::RunAhead([open] { open.wait(); }));
  std::vector<std::atomic<int>> runs(100);
  Platform::ParallelFor(runs.size(), [&](std::size_t i) { ++runs[i]; });
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
  // Opened only after the loop has returned: a ParallelFor that had to wait for a blocked task
  // would hang instead of failing.
  gate.set_value();
  for (std::future<void>& f : blocked) f.get();

  // A worker's own work may run a ParallelFor.
  std::atomic<int> inner{0};
  Platform::RunAhead([&] { Platform::ParallelFor(50, [&](std::size_t) { ++inner; }); }).get();
  EXPECT_EQ(inner, 50);
}

}  // namespace
