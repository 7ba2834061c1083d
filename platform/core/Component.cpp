#include "platform/core/Component.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace Platform {

Component::~Component() {
  if (!Runtime::Exists()) return;
  Runtime& runtime = Runtime::Current();
  if (routineCount_ > 0) runtime.StopRoutinesOf(*this);
  if (queued_) runtime.Unqueue(*this);
}

void Component::StartRoutine(Routine routine) {
  if (!routine.Valid() || routine.Done()) return;
  // Routines of an inactive, destroyed or detached object are dropped (the frame dies here,
  // suspended at its start).
  if (IsDestroyed() || !object_ || !object_->ActiveInHierarchy() || !Runtime::Exists()) return;
  Runtime::Current().AddRoutine(*this, std::move(routine));
}

void Component::StopRoutines() {
  if (routineCount_ > 0 && Runtime::Exists()) Runtime::Current().StopRoutinesOf(*this);
}

int Component::RunningRoutines() const { return routineCount_; }

void Component::ReadSettings(const nlohmann::json&) {}

void Component::Remap(const CloneMap&) {}

}  // namespace Platform
