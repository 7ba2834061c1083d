#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/LifeFlag.h"
#include "platform/core/Routine.h"

namespace Platform {

class SceneObject;
class CloneMap;

// Behaviour or display attached to a scene object. The runtime sends three notifications:
//   OnStart      once in the component's life, before its first frame, once its object is active
//                in the hierarchy (a component attached to an inactive object starts when the
//                object becomes active);
//   OnActivate   each time the object becomes active in the hierarchy (also right after attaching
//                to an active object, before OnStart);
//   OnFrame      every frame while the object is active in the hierarchy.
// OnDeactivate runs when the object stops being active in the hierarchy; its routines are gone then.
// Every notification runs inside the runtime's error handler: an exception is logged in one line
// and the frame goes on.
class Component {
 public:
  Component() = default;
  // Copies take the settings only: no owner, not started, no routines.
  Component(const Component&) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& Object() const { return *object_; }
  bool IsDestroyed() const { return !life_.Alive(); }
  // Watched by the handles that point at this component.
  const LifeFlag& Life() const { return life_; }
  bool HasStarted() const { return started_; }

  virtual void OnStart() {}
  virtual void OnActivate() {}
  virtual void OnFrame() {}
  virtual void OnDeactivate() {}

  // Starts a frame routine owned by this component; its first step runs in this frame's routine
  // phase (or the next frame's, when started after that phase). Routines started while the object
  // is inactive are dropped.
  void StartRoutine(Routine routine);
  void StopRoutines();
  int RunningRoutines() const;

  // The name under which scene files refer to this type ("Image", "TextLabel", ...).
  virtual std::string_view TypeName() const = 0;
  // Reads the settings of a scene or template file. Unknown members are ignored; a member of the
  // wrong type throws ResourceError (the scene loader adds the file and object path).
  virtual void ReadSettings(const nlohmann::json& settings);
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a subtree is copied: re-point references to objects or components inside the copied
  // subtree at their copies.
  virtual void Remap(const CloneMap& map);

 private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* object_ = nullptr;
  bool started_ = false;
  LifeFlag life_;
  bool queued_ = false;   // waiting in the runtime's first-run queue
  int routineCount_ = 0;  // live routines owned by this component
};

// Base for concrete components: gives Clone() through the copy constructor.
//   class Image : public ComponentOf<Image> { ... static constexpr std::string_view kTypeName = "Image"; };
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::string_view TypeName() const override { return Derived::kTypeName; }
};

}  // namespace Platform
