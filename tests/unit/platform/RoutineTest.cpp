/*
 * Checks when the coroutines started on a component run and what ends them. Tests start a routine
 * on a Recorder, advance the runtime with Frames and read what the coroutine wrote through shared
 * pointers. Routine steps run after the frame notifications of the same frame, and awaiting
 * WaitSeconds hands control back until enough frames have passed. A coroutine frame owns copies of
 * its parameters, so a use count that falls back to 1 shows that the frame was destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Recorder.h"
#include "RuntimeFixture.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

using Platform::Routine;
using Platform::SceneObject;
using Platform::WaitSeconds;

namespace {

// Steps of a routine are stamped with the frame number they ran in.
struct Stamps {
  // Gets one entry per wait plus one for the step after the last wait, so a single wait gives two
  // entries.
  std::vector<long long> frames;
  bool finished = false;
};

// Both parameters are taken by value and so live in the coroutine frame; a reference to the
// caller's vector could dangle after the first suspension.
Routine Waiting(std::shared_ptr<Stamps> stamps, std::vector<float> waits) {
  for (float w : waits) {
    stamps->frames.push_back(Platform::Runtime::Current().FrameCount());
    co_await WaitSeconds(w);
  }
  stamps->frames.push_back(Platform::Runtime::Current().FrameCount());
  stamps->finished = true;
}

// Holds a resource whose destruction shows that the frame was destroyed.
Routine Forever(std::shared_ptr<int> alive, std::shared_ptr<int> steps) {
  (void)alive;
  // Never returns, so it ends only when its frame is destroyed.
  while (true) {
    ++*steps;
    // Without this suspension the loop would never give control back to the runtime.
    co_await WaitSeconds(0);
  }
}

Routine DeactivatesItsOwnObject(SceneObject* object, std::shared_ptr<int> after) {
  co_await WaitSeconds(0);
  // The coroutine is running here, and destroying one that is not suspended is undefined
  // behaviour, so the runtime has to put off its clean-up until this step is over.
  object->SetActive(false);
  ++*after;  // the current step finishes; the routine is not resumed later
  co_await WaitSeconds(0);
  ++*after;
}

Routine Throws(std::shared_ptr<int> steps) {
  ++*steps;
  co_await WaitSeconds(0);
  ++*steps;
  throw std::runtime_error("routine broke");
}

class RoutineTest : public RuntimeFixture {
 protected:
  // Must precede owner, whose initialiser uses it. The base fixture has already created the
  // runtime and its scene by then.
  SceneObject& object = Scene().AddRoot("Owner");
  Recorder& owner = object.AddComponent<Recorder>();
};

TEST_F(RoutineTest, WaitTimingOnTheFixedClock) {
  struct Case {
    std::vector<float> waits;
    std::vector<long long> frames;  // frames of each step, started before frame 1, dt = 1/30
  };
  // A wait is rounded up to whole frames: 0.05 s is one and a half frames, so it takes two and the
  // steps fall in frames 1, 3 and 5. 1.5 s is 45 frames, which puts the second step in frame 46.
  const std::vector<Case> cases = {
      {{0}, {1, 2}},                // 0 means the next frame
      {{0, 0}, {1, 2, 3}},          //
      {{0.1f}, {1, 4}},             // three frames of 1/30 s make 0.1 s despite rounding
      {{1.5f}, {1, 46}},            // the win wait
      {{0.05f, 0.05f}, {1, 3, 5}},  // a partial frame counts as a whole one
  };
  for (const Case& c : cases) {
    auto stamps = std::make_shared<Stamps>();
    owner.StartRoutine(Waiting(stamps, c.waits));
    // Longer than the longest row needs, so each routine is done before the next row starts.
    Frames(60);
    EXPECT_EQ(stamps->frames.size(), c.frames.size());
    // All rows share one runtime, so the count before this row's 60 frames is subtracted. In the
    // second row the count ends at 120, and a stamp of 61 becomes 1.
    for (std::size_t i = 0; i < stamps->frames.size() && i < c.frames.size(); ++i)
      EXPECT_EQ(stamps->frames[i] - (runtime->FrameCount() - 60), c.frames[i]) << "wait #" << i;
    EXPECT_TRUE(stamps->finished);
    EXPECT_EQ(owner.RunningRoutines(), 0);
  }
}

TEST_F(RoutineTest, StartedDuringFramePassRunsInThatFramesRoutinePhase) {
  auto stamps = std::make_shared<Stamps>();
  Frames(1);
  // From inside a frame notification: first step in this frame's routine phase.
  owner.onFrame = [&](Recorder& self) {
    // With no waits the routine stamps once and ends. The condition keeps frame 3 from starting
    // another.
    if (runtime->FrameCount() == 2) self.StartRoutine(Waiting(stamps, {}));
  };
  Frames(2);
  EXPECT_EQ(stamps->frames, (std::vector<long long>{2}));
}

TEST_F(RoutineTest, DeactivationStopsForGoodAndDestroysTheFrame) {
  auto alive = std::make_shared<int>(0);
  auto steps = std::make_shared<int>(0);
  owner.StartRoutine(Forever(alive, steps));
  Frames(3);
  EXPECT_EQ(*steps, 3);
  // One reference is the test's own, the other the copy in the coroutine frame.
  EXPECT_EQ(alive.use_count(), 2);
  object.SetActive(false);
  EXPECT_EQ(alive.use_count(), 1);  // the suspended frame is gone
  EXPECT_EQ(owner.RunningRoutines(), 0);
  object.SetActive(true);
  Frames(3);
  // Activating the object again does not bring the old routine back.
  EXPECT_EQ(*steps, 3);
}

TEST_F(RoutineTest, ParentDeactivationAndDestructionStopRoutines) {
  SceneObject& child = object.AddChild("Child");
  Recorder& r = child.AddComponent<Recorder>();
  auto steps = std::make_shared<int>(0);
  r.StartRoutine(Forever(std::make_shared<int>(), steps));
  Frames(1);
  object.SetActive(false);
  object.SetActive(true);
  Frames(2);
  EXPECT_EQ(*steps, 1);

  auto alive = std::make_shared<int>(0);
  // The component can start a new routine after being activated again; the shared counter then
  // reaches 2, one step from each routine.
  r.StartRoutine(Forever(alive, steps));
  Frames(1);
  object.Destroy();
  // Checked before another frame runs: destroying the parent ends the child's routines at once.
  EXPECT_EQ(alive.use_count(), 1);
  Frames(2);
  EXPECT_EQ(*steps, 2);
  EXPECT_EQ(runtime->RoutineCount(), 0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectIsNotResumed) {
  auto after = std::make_shared<int>(0);
  owner.StartRoutine(DeactivatesItsOwnObject(&object, after));
  Frames(5);
  EXPECT_EQ(*after, 1);
  EXPECT_EQ(runtime->RoutineCount(), 0);
}

TEST_F(RoutineTest, RoutineStartedWhileItsObjectIsBeingDestroyedNeverRuns) {
  auto alive = std::make_shared<int>(0);
  auto steps = std::make_shared<int>(0);
  // Destroy triggers this notification, so the start arrives while the object is already on its
  // way out.
  owner.onDeactivate = [&](Recorder& self) { self.StartRoutine(Forever(alive, steps)); };
  Frames(1);
  object.Destroy();
  Frames(2);
  EXPECT_EQ(*steps, 0);
  EXPECT_EQ(runtime->RoutineCount(), 0);
  EXPECT_EQ(alive.use_count(), 1);  // the frame is gone with its component
}

TEST_F(RoutineTest, StartingOnInactiveObjectDropsTheRoutine) {
  object.SetActive(false);
  auto alive = std::make_shared<int>(0);
  auto steps = std::make_shared<int>(0);
  owner.StartRoutine(Forever(alive, steps));
  // The parameters were copied when the coroutine was created, so a count of 1 means it was
  // already destroyed inside StartRoutine.
  EXPECT_EQ(alive.use_count(), 1);
  object.SetActive(true);
  Frames(2);
  EXPECT_EQ(*steps, 0);
}

TEST_F(RoutineTest, ThrowingStepEndsOnlyThatRoutineAndIsLogged) {
  auto broken = std::make_shared<int>(0);
  auto other = std::make_shared<int>(0);
  owner.StartRoutine(Throws(broken));
  owner.StartRoutine(Forever(std::make_shared<int>(), other));
  Frames(4);
  // It threw in its second step, while the other routine went on with one step in each of the four
  // frames.
  EXPECT_EQ(*broken, 2);
  EXPECT_EQ(*other, 4);
  EXPECT_EQ(owner.RunningRoutines(), 1);
  EXPECT_EQ(errors, (std::vector<std::string>{"Recorder routine on Owner: routine broke"}));
}

TEST_F(RoutineTest, StopRoutinesFromAnotherRoutineStep) {
  auto steps = std::make_shared<int>(0);
  Recorder& other = Scene().AddRoot("Other").AddComponent<Recorder>();
  other.StartRoutine(Forever(std::make_shared<int>(), steps));
  owner.onFrame = [&](Recorder&) {
    // Called from a frame notification, which comes before the routines of frame 2, so only the
    // step of frame 1 has been counted.
    if (runtime->FrameCount() == 2) other.StopRoutines();
  };
  Frames(4);
  EXPECT_EQ(*steps, 1);
}

}  // namespace
