/*
 * Plays one screen case from its opening to a finished report. A Screen object owns the stores,
 * the window and the runtime and turns input into stepped and drawn frames, while a Player decides
 * the input before each measured frame. RunScreenCase drives both in a fixed order: first frame,
 * settling, taps, an optional search for an object by playing moves, then the measured frames. The
 * seeds and the frame step are fixed, so runs play the same input. The current stores, the seed
 * source and the chosen level are process-wide state, set before the scene loads.
 */
#include "ScreenRun.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "app/ChapterData.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "dialogs/RegisterDialogs.h"
#include "engine/GameManager.h"
#include "engine/SplitMix64.h"
#include "platform/core/Button.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/ParseAhead.h"
#include "platform/core/PointerDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/media/App.h"
#include "platform/media/DesktopDevice.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/SceneRenderer.h"
#include "platform/media/Window.h"
#include "screens/OpeningContent.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"

namespace Bench {

namespace {
constexpr float kStep = 1.0f / 30;
// Starts three separate generators: the game's seed source, the moves before measuring and the
// Player's input.
constexpr std::uint64_t kSeed = 2026;
// 30 fps * 60 s * 10 = 18000 frames; with a key every tenth frame that is about 1800 moves.
constexpr int kLongestGame = 30 * 60 * 10;  // frames: ten minutes of moves

// Preferences in a folder of their own, removed at the end.
class PrefsFolder {
 public:
  // The random suffix keeps runs at the same time out of each other's folder.
  PrefsFolder()
      : path_(std::filesystem::temp_directory_path() / ("tesselle-bench-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(path_);
  }
  ~PrefsFolder() {
    // The error_code overload reports failure without throwing, which matters when the destructor
    // runs during an exception.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  PrefsFolder(const PrefsFolder&) = delete;
  PrefsFolder& operator=(const PrefsFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The buttons a finger can press now: active and interactable, in tree order.
std::vector<Platform::SceneObject*> Buttons(Platform::Scene& scene) {
  std::vector<Platform::SceneObject*> out;
  for (std::size_t i = 0; i < scene.RootCount(); ++i)
    scene.Root(i).Walk(false, [&](const Platform::SceneObject& o) {
      const auto* button = o.GetComponent<Platform::Button>();
      // The rectangle is required because Centre dereferences it without a check.
      if (button && button->interactable && o.Rect() && !o.IsDestroyed())
        out.push_back(const_cast<Platform::SceneObject*>(&o));
      return true;
    });
  return out;
}

// The middle of the object's screen rectangle: x 20 and width 240 give 140. The object must have a
// rectangle.
Platform::Vec2 Centre(const Platform::SceneObject& o) {
  const Platform::Rect r = o.Rect()->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

class Screen {
 public:
  // Members are built in the order they are declared, not by need alone: the arguments of ahead_
  // call OpeningContentFor, which uses store_ and prefs_, so both must already exist. The runtime
  // parts wait for the body, after the components and screens are registered.
  explicit Screen(const ScreenCase& screenCase)
      : video_(Options()),
        store_(Platform::ResourceStore::DefaultRoot()),
        prefs_(folder_.Path()),
        ahead_(store_.Root(),
               Platform::App::OpeningFiles(screenCase.scene, OpeningContentFor(store_, prefs_, screenCase))),
        window_(Options()) {
    Platform::ResourceStore::SetCurrent(&store_);
    Platform::ParseAhead::SetCurrent(&ahead_);
    // Shared ownership lets every copy of the lambda advance the same generator, so copies do not
    // repeat seeds. The cast keeps the low 32 bits.
    auto seeds = std::make_shared<ProjectTesselle::SplitMix64>(kSeed);
    ProjectTesselle::GameManager::SetSeedSource([seeds] { return static_cast<std::uint32_t>((*seeds)()); });
    RegisterGameScreen();
    RegisterMenuScreen();
    RegisterDialogs();
    Platform::RegisterMediaComponents();
    runtime_ = std::make_unique<Platform::Runtime>();
    runtime_->SetDevice(std::make_unique<Platform::DesktopDevice>(&window_));
    runtime_->SetScreenSize(window_.PixelWidth(), window_.PixelHeight());
    dispatcher_ = std::make_unique<Platform::PointerDispatcher>(*runtime_);
    renderer_ = std::make_unique<Platform::SceneRenderer>(window_.Renderer());
    // Set before the scene loads, so the game opens on this chapter. A negative chapter leaves the
    // level as it is.
    if (screenCase.chapter >= 0) Globals::LEVEL = Chapter(screenCase.chapter);
    runtime_->LoadScene(screenCase.scene);
  }
  ~Screen() {
    // Taken down in reverse order of creation: the renderer and dispatcher were built on the
    // window and the runtime, so they go before the runtime, and the window goes later with the
    // members.
    renderer_.reset();
    dispatcher_.reset();
    runtime_.reset();
    ProjectTesselle::GameManager::SetSeedSource({});
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Whether anything was drawn.
  bool Frame() {
    runtime_->Step(kStep);
    const bool drawn = renderer_->Draw(runtime_->ActiveScene());
    // An undrawn frame is not presented, so it costs only the step and the renderer's check.
    if (drawn) window_.Present();
    return drawn;
  }
  // A count of zero plays nothing, which is what a settle of 1 asks for after the first frame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A finger's tap: down in one frame, up in the next.
  void Press(Platform::Vec2 at) { runtime_->GetInput().PressPointer(at); }
  void Release(Platform::Vec2 at) { runtime_->GetInput().ReleasePointer(at); }
  // Taps the first button in tree order whose name starts with the prefix; rfind from position 0
  // can match only at the start. The release is left for the caller's next frame to handle.
  void Tap(const char* prefix) {
    for (Platform::SceneObject* button : Buttons(runtime_->ActiveScene()))
      if (button->Name().rfind(prefix, 0) == 0) {
        Press(Centre(*button));
        Frame();
        Release(Centre(*button));
        return;
      }
    // Going on would measure the wrong screen under this case's name.
    throw std::runtime_error(std::string("no button ") + prefix + " on the screen");
  }
  void Key(Platform::Key key) { runtime_->GetInput().ReleaseKey(key); }
  bool IsShown(const char* name) { return runtime_->ActiveScene().Find(name) != nullptr; }
  std::vector<Platform::SceneObject*> Shown() { return Buttons(runtime_->ActiveScene()); }

 private:
  // Looks for the chapter's id, which need not be its position in the list.
  static std::shared_ptr<ChapterData> Chapter(int id) {
    for (const auto& chapter : Main::Instance().GetAllChapters())
      if (chapter->id == id) return chapter;
    throw std::runtime_error("no chapter " + std::to_string(id) + " in the story");
  }
  // The store and preferences in force from here on, the help pages on or off as the case asks, and
  // what the opening then reads and decodes ahead, as the game's own start does.
  static std::vector<std::string> OpeningContentFor(Platform::ResourceStore& store, Platform::PreferenceStore& prefs,
                                                    const ScreenCase& screenCase) {
    // Both must be current before the calls below, which are not given the stores they work with.
    Platform::ResourceStore::SetCurrent(&store);
    Platform::PreferenceStore::SetCurrent(&prefs);
    prefs.SetString("pref.help_at_startup", screenCase.help ? "True" : "False");
    DecodeOpeningPictures(screenCase.scene);
    return OpeningContent();
  }
  static Platform::WindowOptions Options() {
    Platform::WindowOptions o;
    o.headless = true;
    return o;
  }

  // The order of these members matters, as they are destroyed from the last to the first: prefs_
  // goes before folder_ removes its directory, and the video subsystem outlives the window.
  Platform::VideoSubsystem video_;  // first, as the game opens
  PrefsFolder folder_;
  Platform::ResourceStore store_;
  Platform::PreferenceStore prefs_;
  Platform::ParseAhead ahead_;
  Platform::Window window_;
  std::unique_ptr<Platform::Runtime> runtime_;
  std::unique_ptr<Platform::PointerDispatcher> dispatcher_;
  std::unique_ptr<Platform::SceneRenderer> renderer_;
};

constexpr Platform::Key kArrows[] = {Platform::Key::Left, Platform::Key::Up, Platform::Key::Right, Platform::Key::Down};

// What is played before each measured frame: every frame of a tap is measured too.
class Player {
 public:
  explicit Player(Bench::Play play) : play_(play), random_(kSeed) {}

  void BeforeFrame(Screen& screen, int i) {
    // Runs before anything else, so a press at frame 8 is released at frame 9 although no new
    // action is due then.
    if (release_) {
      screen.Release(*release_);
      release_.reset();
    }
    if (play_ == Bench::Play::Moves && i % 10 == 0) screen.Key(kArrows[random_() % 4]);
    if (play_ != Bench::Play::Random || i % 8 != 0) return;
    const std::vector<Platform::SceneObject*> buttons = screen.Shown();
    // Every eighth frame acts: a tap about one time in four, otherwise an arrow key. With no
    // buttons it is always a key, and the test for empty also keeps the modulo below from dividing
    // by zero.
    if (buttons.empty() || random_() % 4 != 0) {
      screen.Key(kArrows[random_() % 4]);
    } else {
      // Keeps the position, not the button, because the press may switch scenes and destroy the
      // object before the release.
      release_ = Centre(*buttons[random_() % buttons.size()]);
      screen.Press(*release_);
    }
  }

 private:
  Bench::Play play_;
  std::mt19937 random_;
  std::optional<Platform::Vec2> release_;
};
}  // namespace

Report RunScreenCase(const ScreenCase& screenCase, double start) {
  Report report;
  Screen screen(screenCase);
  screen.Frame();
  report.firstMs = WallMs() - start;
  // The first frame counts as one of the settling frames, so a settle of 60 plays 59 more.
  screen.Frames(screenCase.settle - 1);
  for (const char* prefix : screenCase.taps) {
    screen.Tap(prefix);
    screen.Frames(screenCase.settle);
  }
  if (screenCase.until) {
    std::mt19937 random(kSeed);
    // Plays no move if the object already shows. The limit turns a game that never reaches it into
    // an error instead of an endless loop.
    for (int i = 0; !screen.IsShown(screenCase.until); ++i) {
      if (i > kLongestGame) throw std::runtime_error(std::string(screenCase.until) + " never showed");
      if (i % 10 == 0) screen.Key(kArrows[random() % 4]);
      screen.Frame();
    }
    // Lets the object's appearance run out before measuring.
    screen.Frames(screenCase.settle);
  }
  Player player(screenCase.play);
  double cpu = 0;
  int drawn = 0;
  for (int i = 0; i < screenCase.measured; ++i) {
    // Choosing the input stays outside both clocks; the frame that handles it is inside.
    player.BeforeFrame(screen, i);
    const double wall = WallMs();
    const double cpuBefore = CpuMs();
    drawn += screen.Frame();
    cpu += CpuMs() - cpuBefore;
    report.worstMs = std::max(report.worstMs, WallMs() - wall);
  }
  // The mean includes frames that drew nothing: 300 ms of CPU over 150 frames is 2 ms, however
  // many were drawn.
  report.frameMs = cpu / screenCase.measured;
  // The cast avoids integer division: 45 drawn of 150 gives 0.3, not 0.
  report.drawn = static_cast<double>(drawn) / screenCase.measured;
  return report;
}

}  // namespace Bench
