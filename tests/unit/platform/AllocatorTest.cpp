// Memory the workers warmed is what the main thread's next large buffers are made in.
#include "platform/core/Allocator.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}
}  // namespace

TEST(AllocatorTest, LargeBuffersAfterAWarmedHeapFaultNoPagesIn) {
  Platform::KeepLargeBuffers();
  if (!Platform::WarmHeap(8 << 20).valid()) GTEST_SKIP() << "this C library (or sanitizer) does not keep large buffers";
  Platform::AwaitWarmHeap();
  const long before = PageFaults();
  // Three textures' worth, as a screen's first frame makes: 1,536 pages if fresh.
  std::vector<void*> buffers;
  for (int i = 0; i < 3; ++i) {
    buffers.push_back(std::malloc(2 << 20));
    ASSERT_NE(buffers.back(), nullptr);
    std::memset(buffers.back(), 0, 2 << 20);
  }
  const long faults = PageFaults() - before;
  for (void* buffer : buffers) std::free(buffer);
  EXPECT_LT(faults, 64);
}
