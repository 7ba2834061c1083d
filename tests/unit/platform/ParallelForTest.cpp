#include "platform/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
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
  EXPECT_THROW(Platform::ParallelFor(runs.size(),
                                     [&](std::size_t i) {
                                       ++runs[i];
                                       if (i % 50 == 7) throw std::runtime_error("no");
                                     }),
               std::runtime_error);
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
}

}  // namespace
