// The page calls tesselle_files_arrived once it has written files it fetched after the first frame
// under the resource folder: the game looks again for the pictures it found missing. The tests ask
// tesselle_picture what an object shows, to see that those pictures came.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sprite.h"
#include "platform/core/SpriteDisplay.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void tesselle_files_arrived() {
  Platform::Runtime::Guard("taking the fetched files", [] { Platform::ResourceStore::Current().FilesArrived(); });
}

// The resource path of the picture on the object at `path` of the active scene, as JSON: null when
// it shows none or there is no such object.
EMSCRIPTEN_KEEPALIVE const char* tesselle_picture(const char* path) {
  static std::string text;
  nlohmann::json picture = nullptr;
  Platform::Runtime::Guard("reading a picture", [&] {
    if (!Platform::Runtime::Exists()) return;
    const Platform::SceneObject* object = Platform::Runtime::Current().ActiveScene().Find(path);
    const auto* display = object ? object->GetComponent<Platform::SpriteDisplay>() : nullptr;
    if (display && display->sprite) picture = display->sprite->Path();
  });
  text = picture.dump();
  return text.c_str();
}
}
