// The page calls this once it has written the files it fetched after the first frame under the
// resource folder: the game looks again for the pictures it found missing.
#include <emscripten.h>

#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void tesselle_files_arrived() {
  Platform::Runtime::Guard("taking the fetched files", [] { Platform::ResourceStore::Current().FilesArrived(); });
}
}
