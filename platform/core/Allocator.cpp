#include "platform/core/Allocator.h"

#include <cstdlib>

#include "platform/core/ParallelFor.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

namespace {
// Up to this much is served from the heap and kept when freed: a 2048-pixel square picture.
constexpr std::size_t kKept = 32 << 20;
bool kept = false;

std::shared_future<void>& Warming() {
  static std::shared_future<void> warming;
  return warming;
}
}  // namespace

void KeepLargeBuffers() {
#if defined(__GLIBC__)
  kept = mallopt(M_MMAP_THRESHOLD, kKept) == 1 && mallopt(M_TRIM_THRESHOLD, kKept) == 1;
#endif
}

std::shared_future<void> WarmHeap(std::size_t bytes) {
  if (!kept || !HasThreads() || bytes == 0 || bytes >= kKept) return {};
  // Allocated here, so that it comes from this thread's heap, and freed once mapped.
  auto* block = static_cast<volatile char*>(std::malloc(bytes));
  if (!block) return {};
  return Warming() = RunAhead([block, bytes] {
           // On four threads: the other workers start the opening's decoding and parsing meanwhile.
           constexpr std::size_t kPage = 4096, kSlices = 4;
           ParallelFor(kSlices, [&](std::size_t slice) {
             for (std::size_t at = bytes * slice / kSlices; at < bytes * (slice + 1) / kSlices; at += kPage)
               block[at] = 0;
           });
           std::free(const_cast<char*>(block));
         });
}

void AwaitWarmHeap() {
  if (Warming().valid()) Warming().wait();
}

}  // namespace Platform
