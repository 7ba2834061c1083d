#include "platform/media/App.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/FixedClock.h"
#include "platform/core/Log.h"
#include "platform/core/PointerDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/RealClock.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/DesktopDevice.h"
#include "platform/media/EventTranslator.h"
#include "platform/media/InputScript.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"

namespace Platform {

namespace {
// Sets a global for the length of the run.
template <class T>
class CurrentScope {
 public:
  explicit CurrentScope(T& value) { T::SetCurrent(&value); }
  ~CurrentScope() { T::SetCurrent(nullptr); }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;
};

// However the run ends (Escape, the window's close button, SIGINT or SIGTERM through SDL's quit
// event, an error), what the player changed since the last save is written.
class SaveOnExit {
 public:
  explicit SaveOnExit(PreferenceStore& prefs) : prefs_(prefs) {}
  ~SaveOnExit() {
    if (prefs_.HasUnsavedChanges()) prefs_.Save();
  }
  SaveOnExit(const SaveOnExit&) = delete;
  SaveOnExit& operator=(const SaveOnExit&) = delete;

 private:
  PreferenceStore& prefs_;
};

std::string PickScene(const std::string& wanted) {
  // Where LoadText would look; the runtime reads the file when it opens the scene.
  if (ResourceStore::Current().Find("Scenes/" + wanted, {".json", ".txt"})) return wanted;
  Log::Info("scene " + wanted + " is not in the resources; opening " + App::kFallbackScene);
  return App::kFallbackScene;
}

// Whether the event leaves the window without the pixels last drawn.
bool LosesPixels(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  const auto e = event.window.event;
  return e == SDL_WINDOWEVENT_EXPOSED || e == SDL_WINDOWEVENT_SIZE_CHANGED || e == SDL_WINDOWEVENT_RESTORED;
}

void Poll(EventTranslator& events, const Window& window, Device& device, SceneRenderer& renderer) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window.Handle(), &ww, &wh);
  events.SetGeometry({ww, wh, window.PixelWidth(), window.PixelHeight()});
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (LosesPixels(event)) renderer.Invalidate();
    if (events.Handle(event).quit) device.Quit();
  }
}
}  // namespace

int App::Run() {
  const std::filesystem::path root = options_.resources ? *options_.resources : ResourceStore::DefaultRoot();
  if (!std::filesystem::is_directory(root))
    throw ResourceError("resource folder " + root.string() + " not found; pass --resources DIR");
  ResourceStore store(root);
  CurrentScope<ResourceStore> storeScope(store);
  PreferenceStore prefs(options_.prefs ? *options_.prefs : PreferenceStore::DefaultFolder());
  CurrentScope<PreferenceStore> prefsScope(prefs);
  SaveOnExit saveOnExit(prefs);

  WindowOptions windowOptions;
  windowOptions.headless = options_.headless;
  // Off-screen runs are silent unless SDL_AUDIODRIVER asks for a device.
  const bool sound = !options_.headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
  Window window(windowOptions);
  std::optional<AudioDevice> audio;
  if (sound) audio.emplace();
  RegisterMediaComponents();
  // Declared after the window and the audio: the runtime and its scene go first.
  auto runtime = std::make_unique<Runtime>();
  runtime->SetDevice(std::make_unique<DesktopDevice>(&window));
  Device& device = runtime->GetDevice();
  runtime->SetScreenSize(window.PixelWidth(), window.PixelHeight());
  PointerDispatcher dispatcher(*runtime);
  SceneRenderer renderer(window.Renderer());
  EventTranslator events(runtime->GetInput());

  std::optional<InputScript> script;
  if (options_.input) script = InputScript::Load(*options_.input);

  runtime->LoadScene(PickScene(options_.scene));

  // Runs with a frame count step a fixed clock so that they give the same frames every time.
  FixedClock fixed(1.0f / static_cast<float>(device.TargetFrameRate() > 0 ? device.TargetFrameRate() : 60));
  RealClock real(device);
  Clock& clock = options_.frames ? static_cast<Clock&>(fixed) : static_cast<Clock&>(real);

  float dt = fixed.Step();
  long long frame = 0;
  while (true) {
    if (script) script->Feed(frame, *runtime);
    Poll(events, window, device, renderer);
    runtime->SetScreenSize(window.PixelWidth(), window.PixelHeight());
    runtime->Step(dt);
    // A frame like the last one is not drawn, and the window keeps showing it.
    const bool drawn = renderer.Draw(runtime->ActiveScene());
    ++frame;
    const bool last = options_.frames && frame >= *options_.frames;
    if (last && options_.screenshot) Screenshot::Capture(window.Renderer()).SavePng(*options_.screenshot);
    if (drawn) window.Present();
    if (last || device.QuitRequested()) break;
    dt = clock.NextFrame();
  }
  return 0;
}

}  // namespace Platform
