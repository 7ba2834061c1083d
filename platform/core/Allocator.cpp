#include "platform/core/Allocator.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

bool KeepLargeBuffers() {
#if defined(__GLIBC__)
  // Up to this much is served from the heap and kept when freed: a 2048-pixel square picture.
  constexpr int kKept = 32 << 20;
  return mallopt(M_MMAP_THRESHOLD, kKept) == 1 && mallopt(M_TRIM_THRESHOLD, kKept) == 1;
#else
  return false;
#endif
}

}  // namespace Platform
