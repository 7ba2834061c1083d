#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"

namespace Platform {

class Component;
class KeyboardFocus;

// The frame loop and what every component can reach: the active scene, the clock, the input,
// the device and the screen size. One runtime exists at a time (Current()).
//
// Frame order (Step): input is fed before the frame -> first-run notifications of newly active
// components -> per-frame notifications -> due frame routines -> deferred destruction and scene
// switch. Drawing and presenting are the window layer's, after Step.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();  // throws when there is none
  static bool Exists();

  // --- scenes ---
  Scene& ActiveScene();
  // Replaces the active scene at the end of the frame (immediately when no frame runs) with
  // "Scenes/<name>". A scene that cannot be built leaves the active one as it is: at the end of a
  // frame the error is logged, outside a frame it is thrown.
  void LoadScene(std::string name);
  // Makes `scene` the active scene now (tests and tools build scenes in code).
  Scene& SetScene(std::unique_ptr<Scene> scene);
  // Objects that outlive scenes (never discarded by a scene switch).
  SceneObject& PersistentRoot();

  // --- frame ---
  // Runs one frame of `dt` seconds (the duration of the last frame).
  void Step(float dt);
  float DeltaTime() const { return deltaTime_; }
  double Time() const { return time_; }
  long long FrameCount() const { return frameCount_; }
  // Time() of the last frame that had the player's input (0 before any).
  double LastInputTime() const { return lastInputTime_; }

  // --- services ---
  Platform::Input& GetInput() { return input_; }
  Platform::Device& GetDevice() { return *device_; }
  void SetDevice(std::unique_ptr<Platform::Device> device);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // The one error handler: runs `step`, logs an exception as one line ("<what>: <message>") and
  // returns false instead of letting it through.
  static bool Guard(std::string_view what, const std::function<void()>& step) noexcept;

  // Hooks of the drawing and controls layer: run inside Guard at the start of every Step, after
  // the input was fed and before the first-run notifications (pointer dispatch to controls).
  // Returns an id for RemovePreFrameStep.
  int AddPreFrameStep(std::function<void()> step);
  void RemovePreFrameStep(int id);
  // The keyboard focus over the controls, where the window layer (or the test driver) made one.
  KeyboardFocus* GetKeyboardFocus() const { return focus_; }
  void SetKeyboardFocus(KeyboardFocus* focus) { focus_ = focus; }
  // True while Step runs.
  bool InFrame() const;
  // Routines alive (waiting or due), for tests and the benchmark.
  int RoutineCount() const;

 private:
  friend class Component;
  friend class SceneObject;
  // Internal bookkeeping used by components and objects.
  void QueueStart(Component& component);
  void Unqueue(Component& component);
  void AddRoutine(Component& owner, Routine routine);
  void StopRoutinesOf(Component& owner);
  void DeferDestroy(SceneObject& object);
  void DeferDestroy(Component& component);
  void SwitchScene(const std::string& name);
  void RetireScene(std::unique_ptr<Scene> scene);
  void EndOfFrame();
  void FlushDestroyed();
  static void MarkTree(Scene& scene);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  Platform::Input input_;
  std::unique_ptr<Platform::Device> device_;
  KeyboardFocus* focus_ = nullptr;
  float deltaTime_ = 0;
  double time_ = 0;
  double lastInputTime_ = 0;
  long long frameCount_ = 0;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
};

}  // namespace Platform
