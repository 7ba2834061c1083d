/*
 * Loads the SDL_ttf function table once, ahead of need, and shares it. LoadAhead starts the work;
 * Get starts it too if nobody has, then blocks until the result is there.
 */
#include "platform/media/TtfLibrary.h"

#include <future>
#include <memory>
#include <mutex>

#include "platform/core/ParallelFor.h"
#include "platform/media/LibraryLoader.h"

namespace Platform {

namespace {
struct Loaded {
  TtfApi api;
  bool complete = false;
  std::string errors;
};

Loaded Load() {
  Loaded loaded;
#ifdef __EMSCRIPTEN__
#define TESSELLE_TTF_LINK(name) loaded.api.name = &::TTF_##name;
  TESSELLE_TTF_FUNCTIONS(TESSELLE_TTF_LINK)
#undef TESSELLE_TTF_LINK
  loaded.complete = true;
#else
#define TESSELLE_TTF_SLOT(function) {"TTF_" #function, &loaded.api.function},
  const LibraryLoader::Function functions[] = {TESSELLE_TTF_FUNCTIONS(TESSELLE_TTF_SLOT)};
#undef TESSELLE_TTF_SLOT
  // Stops at the first name that opens. Earlier errors are kept, but Get reports them only when
  // every name failed.
  for (const char* name : TtfLibrary::kNames) {
    std::string error;
    loaded.complete = LibraryLoader::Open(name, functions, error);
    if (loaded.complete) break;
    loaded.errors += (loaded.errors.empty() ? "" : "; ") + error;
  }
#endif
  return loaded;
}

std::shared_future<Loaded>& Loading() {
  static std::shared_future<Loaded> loading;
  return loading;
}
}  // namespace

void TtfLibrary::LoadAhead() {
  static std::once_flag started;
  std::call_once(started, [] {
    // A packaged_task cannot be copied; sharing it makes the lambda copyable and keeps the task
    // alive until it has run.
    auto task = std::make_shared<std::packaged_task<Loaded()>>(Load);
    Loading() = task->get_future().share();
    RunAhead([task] { (*task)(); });
  });
}

const TtfApi* TtfLibrary::Get(std::string& error) {
  LoadAhead();
  // The static future holds the result, so the pointer returned stays valid after this call.
  const Loaded& loaded = Loading().get();
  if (!loaded.complete) error = loaded.errors;
  return loaded.complete ? &loaded.api : nullptr;
}

}  // namespace Platform
