#include "platform/core/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void KeepLargeBuffers() {
#if defined(__GLIBC__)
  // Up to this much is served from the heap and kept when freed: a 2048-pixel square picture.
  constexpr int kKept = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kKept);
  mallopt(M_TRIM_THRESHOLD, kKept);
#endif
}

}  // namespace Platform
