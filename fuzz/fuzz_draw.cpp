// Scene files built and drawn: the fuzzed text as the active scene, stepped for a frame and drawn
// off-screen by the software renderer, so that its numbers reach the layout and the pixels.
#include <SDL.h>

#include "FuzzComponents.h"
#include "FuzzSupport.h"
#include "platform/core/Runtime.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Window.h"

namespace {
// A small screen: the drawing's arithmetic is the same at any size, and small frames keep it fast.
Platform::WindowOptions Screen() {
  Platform::WindowOptions options;
  options.headless = true;
  options.width = 90;
  options.height = 160;
  return options;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fuzz::Setting setting;
  static Platform::Window window(Screen());
  static Platform::Runtime runtime;
  Fuzz::RegisterAllComponents();
  static const bool sized = [] {
    runtime.SetScreenSize(window.PixelWidth(), window.PixelHeight());
    return true;
  }();
  (void)sized;
  setting.Put("Scenes/Fuzz.json", Fuzz::Bytes(data, size));
  Fuzz::Documented([] {
    runtime.LoadScene("Fuzz");
    runtime.Step(1.0f / 60);
    // A renderer of its own each time: what one scene left in the caches does not hide the next.
    Platform::SceneRenderer renderer(window.Renderer());
    renderer.Draw(runtime.ActiveScene());
  });
  return 0;
}
