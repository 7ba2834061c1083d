/*
 * Pins down the order in which components are activated, started, run each frame and deactivated,
 * and what happens when the tree changes in the middle of such a pass. Recorder components write
 * "tag.event" entries into one shared journal, so a test can compare the order across several
 * objects or count the events of one. Hooks such as onStart and onFrame let a test change the tree
 * from inside a notification. Activation happens at once, while starts and frame calls wait for
 * Frames. The last tests cover destruction and notifications that throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "Recorder.h"
#include "RuntimeFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

using Platform::SceneObject;
using Journal = Recorder::Journal;

namespace {

class LifecycleTest : public RuntimeFixture {
 protected:
  // Shared by the recorders a test adds, which is what makes their relative order visible.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  Recorder& Add(SceneObject& o, std::string tag) { return o.AddComponent<Recorder>(journal, std::move(tag)); }
};

TEST_F(LifecycleTest, ActivateOnAttachThenStartOnceThenFrames) {
  SceneObject& o = Scene().AddRoot("A");
  Recorder& r = Add(o, "a");
  EXPECT_EQ(*journal, (Journal{"a.activate"}));  // activation right away, first run waits for the frame
  Frames(3);
  EXPECT_EQ(*journal, (Journal{"a.activate", "a.start", "a.frame", "a.frame", "a.frame"}));
  EXPECT_TRUE(r.HasStarted());
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivatedAndStartsOnlyOnce) {
  SceneObject& o = Scene().AddRoot("A");
  o.SetActive(false);
  Recorder& r = Add(o, "a");
  Frames(2);
  EXPECT_TRUE(journal->empty());

  o.SetActive(true);
  Frames(1);
  o.SetActive(false);
  Frames(1);
  o.SetActive(true);
  Frames(1);
  EXPECT_EQ(r.Count("start"), 1);
  EXPECT_EQ(r.Count("activate"), 2);
  EXPECT_EQ(r.Count("deactivate"), 1);
  // One frame in each of the two active spells. The frame run while the object was inactive adds
  // nothing.
  EXPECT_EQ(r.Count("frame"), 2);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsAncestors) {
  SceneObject& parent = Scene().AddRoot("P");
  SceneObject& child = parent.AddChild("C");
  Recorder& r = Add(child, "c");
  parent.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  Frames(1);
  EXPECT_EQ(r.Count("start"), 0);
  EXPECT_EQ(r.Count("deactivate"), 1);

  // Re-activating an inactive child under an inactive parent changes nothing yet.
  child.SetActive(false);
  // The child's own flag goes off and on again, but its parent is still inactive, so the
  // activation count stays at the one from attaching.
  child.SetActive(true);
  EXPECT_EQ(r.Count("activate"), 1);
  parent.SetActive(true);
  Frames(1);
  EXPECT_EQ(r.Count("activate"), 2);
  EXPECT_EQ(r.Count("start"), 1);
  // The earlier frame ran under an inactive parent. Start and first frame both fall into the frame
  // after the parent came back.
  EXPECT_EQ(r.Count("frame"), 1);
}

TEST_F(LifecycleTest, ComponentAttachedDuringFirstRunStartsBeforeItsFirstFrame) {
  SceneObject& screen = Scene().AddRoot("Screen");
  Recorder& owner = Add(screen, "screen");
  // The dialog is attached while starts are being handed out. It is still started in the same
  // pass, so its first frame call comes after its start, and in the same frame as that of its
  // owner.
  owner.onStart = [this](Recorder& self) { Add(self.Object().AddChild("Dialog"), "dialog"); };
  Frames(1);
  EXPECT_EQ(*journal, (Journal{"screen.activate", "screen.start", "dialog.activate", "dialog.start", "screen.frame",
                               "dialog.frame"}));
}

TEST_F(LifecycleTest, ComponentAttachedDuringFramePassFirstRunsNextFrame) {
  SceneObject& o = Scene().AddRoot("A");
  Recorder& a = Add(o, "a");
  bool added = false;
  // Here the start pass of the frame is already over. The new component is activated at once but
  // gets its start, and after it its first frame call, in the next frame.
  a.onFrame = [&](Recorder& self) {
    if (!added) Add(self.Object(), "late");
    added = true;
  };
  Frames(1);
  EXPECT_EQ(*journal, (Journal{"a.activate", "a.start", "a.frame", "late.activate"}));
  Frames(1);
  EXPECT_EQ(journal->back(), "late.frame");
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "late.start"), 1);
}

TEST_F(LifecycleTest, PersistentRootIsNotifiedBeforeTheScene) {
  Add(Scene().AddRoot("SceneObj"), "scene");
  Add(runtime->PersistentRoot().AddChild("Main"), "main");
  // Drops the two activations, leaving only what the frame itself does.
  journal->clear();
  Frames(1);
  // The scene's component was attached first and also starts first. The frame pass goes by tree
  // instead and visits the persistent root before the scene.
  EXPECT_EQ(*journal, (Journal{"scene.start", "main.start", "main.frame", "scene.frame"}));
}

TEST_F(LifecycleTest, DeactivatingLaterObjectDuringPassSkipsItThisFrame) {
  SceneObject& a = Scene().AddRoot("A");
  SceneObject& b = Scene().AddRoot("B");
  Recorder& ra = Add(a, "a");
  Recorder& rb = Add(b, "b");
  Frames(1);
  // A comes before B in the pass, so B is switched off before its turn. Its count stays at the one
  // frame run earlier.
  ra.onFrame = [&](Recorder&) { b.SetActive(false); };
  Frames(1);
  EXPECT_EQ(rb.Count("frame"), 1);
  EXPECT_EQ(rb.Count("deactivate"), 1);
}

TEST_F(LifecycleTest, ReactivatedFromADeactivationEveryComponentEndsActive) {
  SceneObject& o = Scene().AddRoot("A");
  Recorder& first = Add(o, "first");
  Recorder& second = Add(o, "second");
  Frames(1);
  bool once = false;
  first.onDeactivate = [&](Recorder& self) {
    // std::exchange sets the flag before SetActive runs and returns the old value, so the object
    // is switched back on for the first deactivation only.
    if (!std::exchange(once, true)) self.Object().SetActive(true);
  };
  journal->clear();
  o.SetActive(false);
  EXPECT_TRUE(o.ActiveInHierarchy());
  // The last word each component hears is its activation.
  EXPECT_EQ(*journal, (Journal{"first.deactivate", "first.activate", "second.activate"}));
  Frames(1);
  EXPECT_EQ(second.Count("frame"), 1);
}

// Looks up a component of its own object while it is being destroyed.
class AsksItsObjectOnTheWayOut : public Platform::ComponentOf<AsksItsObjectOnTheWayOut> {
 public:
  static constexpr std::string_view kTypeName = "AsksItsObjectOnTheWayOut";
  explicit AsksItsObjectOnTheWayOut(bool* sawRecorder) : sawRecorder_(sawRecorder) {}
  // Writes through a pointer to a variable outside, since the component itself is gone when the
  // test reads the answer.
  ~AsksItsObjectOnTheWayOut() override { *sawRecorder_ = Object().GetComponent<Recorder>() != nullptr; }

 private:
  bool* sawRecorder_;
};

TEST_F(LifecycleTest, ADestructorMayLookUpComponentsOfItsOwnObject) {
  // Starts as true, so the false expected after the reset can only come from the destructor.
  bool sawRecorder = true;
  auto tree = std::make_unique<SceneObject>("Detached");
  // One recorder sits on each side of the asking component, so the lookup is tried against one
  // already destroyed and one still waiting for its turn.
  tree->AddComponent<Recorder>(journal, "gone");
  tree->AddComponent<AsksItsObjectOnTheWayOut>(&sawRecorder);
  tree->AddComponent<Recorder>(journal, "after");
  tree.reset();
  EXPECT_FALSE(sawRecorder);  // the first Recorder is already gone, the last one is not found as alive

  SceneObject& o = Scene().AddRoot("InScene");
  o.AddComponent<AsksItsObjectOnTheWayOut>(&sawRecorder);
  Add(o, "r");
  Frames(1);
  o.Destroy();
  Frames(1);
  EXPECT_FALSE(sawRecorder);  // a destroyed object's components are all marked gone
}

TEST_F(LifecycleTest, ThrowingNotificationIsLoggedAndTheFrameGoesOn) {
  SceneObject& o = Scene().AddRoot("Broken");
  Recorder& bad = Add(o, "bad");
  Recorder& good = Add(Scene().AddRoot("Fine"), "good");
  bad.onStart = [](Recorder&) { throw std::runtime_error("start failed"); };
  bad.onFrame = [](Recorder&) { throw std::runtime_error("frame failed"); };
  Frames(2);
  EXPECT_EQ(good.Count("start"), 1);
  EXPECT_EQ(good.Count("frame"), 2);
  EXPECT_EQ(bad.Count("frame"), 2);  // a failed first run does not keep the component from its frames
  // One failed start and two failed frames. The start is not tried again in the second frame,
  // which would make four.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "Recorder.OnStart on Broken: start failed");
  EXPECT_EQ(errors[1], "Recorder.OnFrame on Broken: frame failed");
}

TEST_F(LifecycleTest, GuardLogsAndReturnsFalse) {
  EXPECT_TRUE(Platform::Runtime::Guard("ok", [] {}));
  EXPECT_FALSE(Platform::Runtime::Guard("Listener", [] { throw std::logic_error("boom"); }));
  // The logged line is the name given to Guard followed by the exception's message. The call that
  // did not throw logs nothing.
  EXPECT_EQ(errors, (std::vector<std::string>{"Listener: boom"}));
}

}  // namespace
