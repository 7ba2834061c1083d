#include "platform/media/App.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/FixedClock.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/Log.h"
#include "platform/core/ParseAhead.h"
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

// The game came back to the front: another instance may have saved meanwhile.
bool ComesBack(const SDL_Event& event) {
  return event.type == SDL_APP_DIDENTERFOREGROUND ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

void Poll(EventTranslator& events, const Window& window, Device& device, SceneRenderer& renderer,
          PreferenceStore& prefs) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window.Handle(), &ww, &wh);
  events.SetGeometry({ww, wh, window.PixelWidth(), window.PixelHeight()});
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (LosesPixels(event)) renderer.Invalidate();
    if (ComesBack(event)) prefs.Reload();
    if (events.Handle(event).quit) device.Quit();
  }
}
}  // namespace

// Everything a run holds, in the order it is opened, SDL's video first; members go in reverse, so
// the runtime and its scene go before the window and the audio, and the preferences are saved
// last, before the video stops.
struct App::Session {
  explicit Session(const AppOptions& options)
      : video(MakeWindowOptions(options)),
        root(options.resources ? *options.resources : ResourceStore::DefaultRoot()),
        store(CheckedRoot(root)),
        storeScope(store),
        prefs(MakePreferences(options, options.prefs ? *options.prefs : PreferenceStore::DefaultFolder())),
        prefsScope(*prefs),
        saveOnExit(*prefs),
        scene(PickScene(options.scene)),
        ahead(root,
              App::OpeningFiles(scene, options.readAhead ? options.readAhead(scene) : std::vector<std::string>())),
        aheadScope(ahead),
        window(MakeWindowOptions(options)) {
    // Off-screen runs are silent unless SDL_AUDIODRIVER asks for a device. It opens after the
    // first frame is shown (Frame), so that the player sees the game without waiting for it.
    if (!options.headless || std::getenv("SDL_AUDIODRIVER") != nullptr) audio.emplace(AudioDevice::kLater);
    RegisterMediaComponents();
    runtime = std::make_unique<Runtime>();
    runtime->SetDevice(options.makeDevice ? options.makeDevice(&window) : std::make_unique<DesktopDevice>(&window));
    runtime->SetScreenSize(window.PixelWidth(), window.PixelHeight());
    dispatcher.emplace(*runtime);
    focus.emplace(*runtime);
    renderer.emplace(window.Renderer());
    events.emplace(runtime->GetInput());
    if (options.input) script = InputScript::Load(*options.input);
  }

  static const std::filesystem::path& CheckedRoot(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root))
      throw ResourceError("resource folder " + root.string() + " not found; pass --resources DIR");
    return root;
  }
  static std::unique_ptr<PreferenceStore> MakePreferences(const AppOptions& options,
                                                          const std::filesystem::path& folder) {
    return options.makePreferences ? options.makePreferences(folder) : std::make_unique<PreferenceStore>(folder);
  }
  static WindowOptions MakeWindowOptions(const AppOptions& options) {
    WindowOptions w;
    w.headless = options.headless;
    return w;
  }

  VideoSubsystem video;  // first: see VideoSubsystem
  std::filesystem::path root;
  ResourceStore store;
  CurrentScope<ResourceStore> storeScope;
  std::unique_ptr<PreferenceStore> prefs;
  CurrentScope<PreferenceStore> prefsScope;
  SaveOnExit saveOnExit;
  std::string scene;
  ParseAhead ahead;
  CurrentScope<ParseAhead> aheadScope;
  Window window;
  std::optional<AudioDevice> audio;
  std::unique_ptr<Runtime> runtime;
  std::optional<PointerDispatcher> dispatcher;
  std::optional<KeyboardFocus> focus;
  std::optional<SceneRenderer> renderer;
  std::optional<EventTranslator> events;
  std::optional<InputScript> script;
};

App::App(AppOptions options) : options_(std::move(options)), session_(std::make_unique<Session>(options_)) {
  session_->runtime->LoadScene(session_->scene);
}

App::~App() = default;

std::vector<std::string> App::OpeningFiles(const std::string& scene, std::vector<std::string> content) {
  content.insert(content.begin(), "Scenes/" + scene);
  return content;
}

Runtime& App::GetRuntime() { return *session_->runtime; }

const Window& App::GetWindow() const { return session_->window; }

bool App::Preparing() const { return session_->renderer && session_->renderer->Preparing(); }

float App::FixedStep() const {
  const int fps = session_->runtime->GetDevice().TargetFrameRate();
  return 1.0f / static_cast<float>(fps > 0 ? fps : 60);
}

void App::DropRenderer() {
  session_->renderer.reset();
  session_->window.Close();
}

void App::RestoreRenderer() {
  if (session_->renderer) return;
  session_->window.Open();
  session_->renderer.emplace(session_->window.Renderer());
}

bool App::Frame(float dt) {
  Session& s = *session_;
  Runtime& runtime = *s.runtime;
  if (!s.renderer) return true;
  if (s.script) s.script->Feed(frame_, runtime);
  Poll(*s.events, s.window, runtime.GetDevice(), *s.renderer, *s.prefs);
  if (s.window.PixelWidth() < kMinSide || s.window.PixelHeight() < kMinSide) {
    s.renderer->Invalidate();
    // Still a frame of the run: a frame count and a quit end it at any size.
    ++frame_;
    return !(options_.frames && frame_ >= *options_.frames) && !runtime.GetDevice().QuitRequested();
  }
  runtime.SetScreenSize(s.window.PixelWidth(), s.window.PixelHeight());
  runtime.Step(dt);
  // What the frame changed is stored at once, so that a kill right after it loses nothing.
  s.prefs->SaveChanges();
  // A frame like the last one is not drawn, and the window keeps showing it.
  const bool drawn = s.renderer->Draw(runtime.ActiveScene());
  lastDrawn_ = drawn;
  ++frame_;
  const bool last = options_.frames && frame_ >= *options_.frames;
  if (last && options_.screenshot) Screenshot::Capture(s.window.Renderer()).SavePng(*options_.screenshot);
  if (drawn) s.window.Present();
  const bool over = last || runtime.GetDevice().QuitRequested();
  if (drawn && !over && s.audio) s.audio->Open();
  return !over;
}

int App::Run() {
  // Runs with a frame count step a fixed clock so that they give the same frames every time.
  FixedClock fixed(FixedStep());
  RealClock real(session_->runtime->GetDevice());
  Clock& clock = options_.frames ? static_cast<Clock&>(fixed) : static_cast<Clock&>(real);
  float dt = fixed.Step();
  while (Frame(dt)) dt = clock.NextFrame();
  return 0;
}

}  // namespace Platform
