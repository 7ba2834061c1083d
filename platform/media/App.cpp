#include "platform/media/App.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/FixedClock.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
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
// last, before the video stops. The start-up steps make them, in the order listed here.
struct App::Session {
  explicit Session(const AppOptions& options);

  static const std::filesystem::path& CheckedRoot(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root))
      throw ResourceError("resource folder " + root.string() + " not found; pass --resources DIR");
    return root;
  }
  static WindowOptions MakeWindowOptions(const AppOptions& options) {
    WindowOptions w;
    w.headless = options.headless;
    return w;
  }

  const AppOptions& options;
  StartUp startUp;
  std::optional<VideoSubsystem> video;  // first: see VideoSubsystem
  std::filesystem::path root;
  std::optional<ResourceStore> store;
  std::optional<CurrentScope<ResourceStore>> storeScope;
  std::unique_ptr<PreferenceStore> prefs;
  std::optional<CurrentScope<PreferenceStore>> prefsScope;
  std::optional<SaveOnExit> saveOnExit;
  std::string scene;
  std::optional<ParseAhead> ahead;
  std::optional<CurrentScope<ParseAhead>> aheadScope;
  std::optional<Window> window;
  std::optional<AudioDevice> audio;
  std::unique_ptr<Runtime> runtime;
  std::optional<PointerDispatcher> dispatcher;
  std::optional<KeyboardFocus> focus;
  std::optional<SceneRenderer> renderer;
  std::optional<EventTranslator> events;
  std::optional<InputScript> script;
};

// The start-up, in order. Each step names the steps it needs; the comment says why it is where it is.
App::Session::Session(const AppOptions& o) : options(o) {
  startUp
      // First: without a display nothing else is worth opening, and the error comes before any
      // file is touched.
      .Add("video", {}, [this] { video.emplace(MakeWindowOptions(options)); })
      .Add("resources", {},
           [this] {
             root = options.resources ? *options.resources : ResourceStore::DefaultRoot();
             store.emplace(CheckedRoot(root));
             storeScope.emplace(*store);
           })
      .Add("preferences", {},
           [this] {
             const std::filesystem::path folder = options.prefs ? *options.prefs : PreferenceStore::DefaultFolder();
             prefs =
                 options.makePreferences ? options.makePreferences(folder) : std::make_unique<PreferenceStore>(folder);
             prefsScope.emplace(*prefs);
             saveOnExit.emplace(*prefs);
           })
      .Add("scene", {"resources"}, [this] { scene = PickScene(options.scene); })
      // Before the window, so that the workers parse the opening's files and decode its largest
      // pictures while SDL opens it; what the first screen reads depends on the preferences (the help
      // opening by itself). Without threads there is nothing to overlap: everything is read in line.
      .Add("read ahead", {"resources", "preferences", "scene"},
           [this] {
             if (!HasThreads()) return;
             ahead.emplace(root, App::OpeningFiles(
                                     scene, options.readAhead ? options.readAhead(scene) : std::vector<std::string>()));
             aheadScope.emplace(*ahead);
           })
      .Add("window", {"video"}, [this] { window.emplace(MakeWindowOptions(options)); })
      // Made, not opened: the device opens after the first frame is shown (Frame), so that the
      // player sees the game without waiting for it. Off-screen runs are silent unless
      // SDL_AUDIODRIVER asks for a device.
      .Add("audio", {},
           [this] {
             if (!options.headless || std::getenv("SDL_AUDIODRIVER") != nullptr) audio.emplace(AudioDevice::kLater);
           })
      // The device draws into the window, and the screen is the window's size.
      .Add("runtime", {"window"},
           [this] {
             RegisterMediaComponents();
             runtime = std::make_unique<Runtime>();
             runtime->SetDevice(options.makeDevice ? options.makeDevice(&*window)
                                                   : std::make_unique<DesktopDevice>(&*window));
             runtime->SetScreenSize(window->PixelWidth(), window->PixelHeight());
             dispatcher.emplace(*runtime);
             focus.emplace(*runtime);
             events.emplace(runtime->GetInput());
           })
      // On a window whose renderer the GPU took away meanwhile, RestoreRenderer makes it.
      .Add("renderer", {"window"},
           [this] {
             if (window->IsOpen()) renderer.emplace(window->Renderer());
           })
      .Add("input script", {},
           [this] {
             if (options.input) script = InputScript::Load(*options.input);
           })
      // Last: its loads take what was read ahead, and its components find the runtime's services.
      .Add("first scene", {"runtime", "scene", "read ahead"}, [this] { runtime->LoadScene(scene); });
}

App::App(AppOptions options) : App(std::move(options), StepByStep{}) { session_->startUp.RunAll(); }

App::App(AppOptions options, StepByStep)
    : options_(std::move(options)), session_(std::make_unique<Session>(options_)) {}

App::~App() = default;

bool App::StartStep() { return session_->startUp.RunNext(); }

const StartUp& App::GetStartUp() const { return session_->startUp; }

std::vector<std::string> App::OpeningFiles(const std::string& scene, std::vector<std::string> content) {
  content.insert(content.begin(), "Scenes/" + scene);
  return content;
}

Runtime& App::GetRuntime() {
  if (!session_->runtime) throw std::logic_error("the run's runtime is asked for before the start-up made it");
  return *session_->runtime;
}

const Window& App::GetWindow() const {
  if (!session_->window) throw std::logic_error("the run's window is asked for before the start-up made it");
  return *session_->window;
}

bool App::Preparing() const { return session_->renderer && session_->renderer->Preparing(); }

float App::FixedStep() const {
  const int fps = session_->runtime ? session_->runtime->GetDevice().TargetFrameRate() : 0;
  return 1.0f / static_cast<float>(fps > 0 ? fps : 60);
}

// Either may come while the start-up is under way (a page's GPU goes when it likes): only what is
// made yet is dropped or made again.
void App::DropRenderer() {
  session_->renderer.reset();
  if (session_->window) session_->window->Close();
}

void App::RestoreRenderer() {
  Session& s = *session_;
  if (s.renderer || !s.window) return;
  s.window->Open();
  if (s.runtime) s.renderer.emplace(s.window->Renderer());
}

bool App::Frame(float dt) {
  Session& s = *session_;
  if (!s.startUp.Done()) throw std::logic_error("a frame before the start-up is done");
  Runtime& runtime = *s.runtime;
  if (!s.renderer) return true;
  if (s.script) s.script->Feed(frame_, runtime);
  Poll(*s.events, *s.window, runtime.GetDevice(), *s.renderer, *s.prefs);
  if (s.window->PixelWidth() < kMinSide || s.window->PixelHeight() < kMinSide) {
    s.renderer->Invalidate();
    // Still a frame of the run: a frame count and a quit end it at any size.
    ++frame_;
    return !(options_.frames && frame_ >= *options_.frames) && !runtime.GetDevice().QuitRequested();
  }
  runtime.SetScreenSize(s.window->PixelWidth(), s.window->PixelHeight());
  runtime.Step(dt);
  // What the frame changed is stored at once, so that a kill right after it loses nothing.
  s.prefs->SaveChanges();
  // A frame like the last one is not drawn, and the window keeps showing it.
  const bool drawn = s.renderer->Draw(runtime.ActiveScene());
  lastDrawn_ = drawn;
  ++frame_;
  const bool last = options_.frames && frame_ >= *options_.frames;
  if (last && options_.screenshot) Screenshot::Capture(s.window->Renderer()).SavePng(*options_.screenshot);
  if (drawn) s.window->Present();
  const bool over = last || runtime.GetDevice().QuitRequested();
  if (drawn && !over && s.audio) s.audio->Open();
  return !over;
}

int App::Run() {
  // Runs with a frame count step a fixed clock so that they give the same frames every time.
  FixedClock fixed(FixedStep());
  RealClock real(GetRuntime().GetDevice());
  Clock& clock = options_.frames ? static_cast<Clock&>(fixed) : static_cast<Clock&>(real);
  float dt = fixed.Step();
  while (Frame(dt)) dt = clock.NextFrame();
  return 0;
}

}  // namespace Platform
