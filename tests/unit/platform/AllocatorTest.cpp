// The buffers a screen's pictures pass through are made again in memory already mapped.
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

// Three textures' worth, as a screen's first frame makes: 1,536 pages if fresh.
void MakeAndDrop() {
  std::vector<void*> buffers;
  for (int i = 0; i < 3; ++i) {
    buffers.push_back(std::malloc(2 << 20));
    ASSERT_NE(buffers.back(), nullptr);
    std::memset(buffers.back(), 0, 2 << 20);
  }
  for (void* buffer : buffers) std::free(buffer);
}
}  // namespace

TEST(AllocatorTest, LargeBuffersMadeAgainFaultNoPagesIn) {
  if (!Platform::KeepLargeBuffers()) GTEST_SKIP() << "this C library (or sanitizer) does not keep large buffers";
  MakeAndDrop();
  const long before = PageFaults();
  MakeAndDrop();
  EXPECT_LT(PageFaults() - before, 64);
}
