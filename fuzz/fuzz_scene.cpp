// Scene and template files: built from the fuzzed text, copied as the screens copy templates, and
// destroyed with their scene. Every component type of the game is registered.
#include "FuzzComponents.h"
#include "FuzzSupport.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fuzz::Setting setting;
  static Platform::Runtime runtime;
  Fuzz::RegisterAllComponents();
  const std::string_view text = Fuzz::Bytes(data, size);
  setting.Put("Scenes/Fuzz.json", text);
  setting.Put("Prefabs/Fuzz.json", text);
  // As a scene: replaces the active one (built first, so a bad file leaves it in place).
  Fuzz::Documented([] { runtime.LoadScene("Fuzz"); });
  // As a template: copied twice under a root of the active scene, as dialogs and tiles are.
  Fuzz::Documented([] {
    Platform::SceneFile::ClearTemplates();
    const Platform::SceneObject& prefab = Platform::SceneFile::LoadTemplate("Prefabs/Fuzz");
    Platform::SceneObject& holder = runtime.ActiveScene().AddRoot("Holder");
    Platform::SceneObject::Instantiate(prefab, holder);
    Platform::SceneObject::Instantiate(prefab, holder);
    holder.Destroy();
  });
  return 0;
}
