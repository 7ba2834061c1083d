#include "platform/core/Runtime.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/core/CoreComponents.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Protect.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Sprite.h"

namespace Platform {
namespace {
Runtime* current = nullptr;

// A routine is due once the clock reaches its wake-up time; the tolerance absorbs the rounding of
// summed frame durations (three frames of 1/30 s must satisfy a 0.1 s wait).
constexpr double kTimeTolerance = 1e-5;

struct RoutineEntry {
  Component* owner = nullptr;  // null once stopped
  Routine routine;
  double wakeAt = 0;
  bool running = false;
};

// Destroying a tree can run component destructors that destroy other objects; marking the whole
// tree first makes those calls no-ops instead of queueing freed objects.
}  // namespace

void Runtime::MarkTree(Scene& scene) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).MarkDestroyed();
}

struct Runtime::Impl {
  std::unique_ptr<Scene> scene;
  std::vector<std::unique_ptr<Scene>> retired;
  std::unique_ptr<SceneObject> persistent;
  std::optional<std::string> pendingScene;
  std::vector<std::pair<int, std::function<void()>>> preFrameSteps;
  int nextStepId = 1;
  std::vector<Component*> startQueue;
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::vector<SceneObject*> doomedObjects;
  std::vector<Component*> doomedComponents;
  std::vector<Component*> frameList;  // reused every frame
  bool inFrame = false;
  int liveRoutines = 0;
};

Runtime::Runtime() : impl_(std::make_unique<Impl>()), device_(std::make_unique<Platform::Device>()) {
  if (current) throw std::logic_error("A runtime exists already");
  current = this;
  RegisterCoreComponents();
  impl_->persistent = std::make_unique<SceneObject>("Persistent");
  impl_->persistent->persistent_ = true;
  impl_->scene = std::make_unique<Scene>("Untitled");
  impl_->scene->live_ = true;
}

Runtime::~Runtime() {
  // Scenes first, while the runtime can still take their components' farewells.
  impl_->scene.reset();
  impl_->retired.clear();
  impl_->persistent.reset();
  SceneFile::ClearTemplates();
  Sprite::ClearCache();
  impl_->routines.clear();
  current = nullptr;
}

Runtime& Runtime::Current() {
  if (!current) throw NotFoundError("No runtime");
  return *current;
}

bool Runtime::Exists() { return current != nullptr; }

Scene& Runtime::ActiveScene() { return *impl_->scene; }

SceneObject& Runtime::PersistentRoot() { return *impl_->persistent; }

void Runtime::LoadScene(std::string name) {
  if (impl_->inFrame) {
    impl_->pendingScene = std::move(name);
    return;
  }
  SwitchScene(name);
}

void Runtime::SwitchScene(const std::string& name) {
  FlushDestroyed();
  // The new scene is built first: when it cannot be, the old one stays and the player keeps a
  // working screen.
  std::unique_ptr<Scene> next = SceneFile::LoadScene(name);
  // Then the old one goes: its routines, objects, pictures and templates die with it.
  std::unique_ptr<Scene> old = std::move(impl_->scene);
  impl_->scene = std::make_unique<Scene>(name);
  impl_->scene->live_ = true;
  old->live_ = false;
  MarkTree(*old);
  old.reset();
  SceneFile::ClearTemplates();
  Sprite::DropUnused();
  SetScene(std::move(next));
}

Scene& Runtime::SetScene(std::unique_ptr<Scene> scene) {
  if (!scene) throw ArgumentError("SetScene: no scene");
  std::unique_ptr<Scene> old = std::move(impl_->scene);
  impl_->scene = std::move(scene);
  if (old) {
    old->live_ = false;
    RetireScene(std::move(old));
  }
  Scene& now = *impl_->scene;
  now.live_ = true;
  std::vector<SceneObject*> roots;
  for (std::size_t i = 0; i < now.RootCount(); ++i) roots.push_back(&now.Root(i));
  for (SceneObject* root : roots)
    if (root->ActiveInHierarchy()) root->NotifyActivated();
  return now;
}

void Runtime::RetireScene(std::unique_ptr<Scene> scene) {
  MarkTree(*scene);
  if (impl_->inFrame)
    impl_->retired.push_back(std::move(scene));  // pointers into it may be on the stack
  else {
    FlushDestroyed();
    scene.reset();
  }
}

void Runtime::SetDevice(std::unique_ptr<Platform::Device> device) {
  if (!device) throw ArgumentError("SetDevice: no device");
  device_ = std::move(device);
}

void Runtime::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0)
    throw ArgumentError("Screen size must be positive: " + std::to_string(width) + "x" + std::to_string(height));
  screenWidth_ = width;
  screenHeight_ = height;
}

bool Runtime::Guard(std::string_view what, const std::function<void()>& step) noexcept {
  return Protect([&] { return std::string(what); }, step);
}

int Runtime::AddPreFrameStep(std::function<void()> step) {
  const int id = impl_->nextStepId++;
  impl_->preFrameSteps.emplace_back(id, std::move(step));
  return id;
}

void Runtime::RemovePreFrameStep(int id) {
  auto& steps = impl_->preFrameSteps;
  steps.erase(std::remove_if(steps.begin(), steps.end(), [&](const auto& s) { return s.first == id; }), steps.end());
}

bool Runtime::InFrame() const { return impl_->inFrame; }

int Runtime::RoutineCount() const { return impl_->liveRoutines; }

void Runtime::QueueStart(Component& component) {
  if (component.queued_ || component.started_) return;
  component.queued_ = true;
  impl_->startQueue.push_back(&component);
}

void Runtime::Unqueue(Component& component) {
  auto& q = impl_->startQueue;
  q.erase(std::remove(q.begin(), q.end(), &component), q.end());
  component.queued_ = false;
}

void Runtime::AddRoutine(Component& owner, Routine routine) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = &owner;
  entry->routine = std::move(routine);
  entry->wakeAt = time_;  // first step in this frame's routine phase, or the next one's
  impl_->routines.push_back(std::move(entry));
  ++owner.routineCount_;
  ++impl_->liveRoutines;
}

void Runtime::StopRoutinesOf(Component& owner) {
  for (auto& e : impl_->routines) {
    if (e->owner != &owner) continue;
    e->owner = nullptr;
    --impl_->liveRoutines;
    if (!e->running) e->routine = Routine();  // suspended: safe to destroy now
    if (--owner.routineCount_ == 0) break;
  }
}

void Runtime::DeferDestroy(SceneObject& object) { impl_->doomedObjects.push_back(&object); }

void Runtime::DeferDestroy(Component& component) { impl_->doomedComponents.push_back(&component); }

void Runtime::Step(float dt) {
  if (impl_->inFrame) throw std::logic_error("Runtime::Step called inside a frame");
  impl_->inFrame = true;
  deltaTime_ = dt;
  time_ += dt;
  ++frameCount_;
  if (input_.Active()) lastInputTime_ = time_;

  // Hooks of the layers above (pointer dispatch), over a copy: a hook may add or remove hooks.
  const auto hooks = impl_->preFrameSteps;
  for (const auto& hook : hooks) Guard("Pre-frame step", hook.second);

  // First runs, including components attached by another's first run.
  while (!impl_->startQueue.empty()) {
    std::vector<Component*> batch;
    batch.swap(impl_->startQueue);
    for (Component* c : batch) {
      c->queued_ = false;
      if (c->IsDestroyed() || c->started_ || !c->object_->ActiveInHierarchy()) continue;
      c->started_ = true;
      Protect([&] { return std::string(c->TypeName()) + ".OnStart on " + c->Object().Path(); }, [&] { c->OnStart(); });
    }
  }

  // Per-frame notifications over a snapshot: persistent root first, then the scene in tree order.
  auto& list = impl_->frameList;
  list.clear();
  auto collect = [&list](const SceneObject& o) {
    for (const auto& c : o.Components())
      if (c->started_ && !c->IsDestroyed()) list.push_back(c.get());
    return true;
  };
  if (impl_->persistent->ActiveSelf()) impl_->persistent->Walk(false, collect);
  for (std::size_t i = 0; i < impl_->scene->RootCount(); ++i) {
    const SceneObject& root = impl_->scene->Root(i);
    if (root.ActiveSelf() && !root.IsDestroyed()) root.Walk(false, collect);
  }
  for (Component* c : list) {
    if (c->IsDestroyed() || !c->object_->ActiveInHierarchy()) continue;
    Protect([&] { return std::string(c->TypeName()) + ".OnFrame on " + c->Object().Path(); }, [&] { c->OnFrame(); });
  }

  // Due routines; those started during this phase wait for the next frame.
  auto& routines = impl_->routines;
  const std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry* e = routines[i].get();
    if (!e->owner || time_ + kTimeTolerance < e->wakeAt) continue;
    auto coroutine = e->routine.GetCoroutine();
    Component* owner = e->owner;
    e->running = true;
    coroutine.resume();
    e->running = false;
    auto& promise = coroutine.promise();
    const bool finished = coroutine.done();
    if (promise.error) {
      std::string where =
          e->owner ? std::string(owner->TypeName()) + " routine on " + owner->Object().Path() : std::string("Routine");
      Protect([&] { return where; }, [&] { std::rethrow_exception(promise.error); });
      promise.error = nullptr;
    }
    if (!e->owner) {
      e->routine = Routine();  // stopped during its own step
    } else if (finished) {
      e->owner = nullptr;
      --impl_->liveRoutines;
      --owner->routineCount_;
      e->routine = Routine();
    } else if (promise.waiting) {
      promise.waiting = false;
      e->wakeAt = time_ + std::max(0.0f, promise.wait);
      if (promise.wait <= 0) e->wakeAt = time_ + kTimeTolerance * 2;  // next frame, not this one
    }
  }
  routines.erase(
      std::remove_if(routines.begin(), routines.end(), [](const auto& e) { return !e->owner && !e->running; }),
      routines.end());

  input_.BeginFrame();  // the edges fed before this frame were seen by it
  EndOfFrame();
  impl_->inFrame = false;
}

void Runtime::EndOfFrame() {
  FlushDestroyed();
  impl_->retired.clear();
  if (impl_->pendingScene) {
    std::string name = std::move(*impl_->pendingScene);
    impl_->pendingScene.reset();
    Guard("Loading scene " + name, [&] { SwitchScene(name); });
  }
}

void Runtime::FlushDestroyed() {
  // Components before objects: a component's object may die in the same frame.
  while (!impl_->doomedComponents.empty() || !impl_->doomedObjects.empty()) {
    std::vector<Component*> components;
    components.swap(impl_->doomedComponents);
    for (Component* c : components) {
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        list.erase(it);
      }
    }
    std::vector<SceneObject*> objects;
    objects.swap(impl_->doomedObjects);
    for (SceneObject* o : objects) {
      if (!o->parent_ && !o->scene_) continue;
      auto& siblings = o->Siblings();
      auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == o; });
      if (it != siblings.end()) {
        std::unique_ptr<SceneObject> dying = std::move(*it);
        siblings.erase(it);
      }
    }
  }
}

}  // namespace Platform
