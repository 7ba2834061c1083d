/*
 * Checks how the active scene is replaced, both during a frame and between frames. A LoadScene
 * made during a frame takes effect at its end, after the old scene has finished its notifications
 * and routines; between frames it takes effect at once. Objects under the persistent root carry on
 * across the switch. If the new scene cannot be built the old one stays, and the error is logged
 * during a frame but thrown to the caller outside one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Recorder.h"
#include "RuntimeFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Errors.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Sprite.h"

using Platform::Routine;
using Platform::SceneObject;

namespace {

// Has no behaviour of its own. The scene Other contains one, so a test can watch when a component
// that came from a file is started.
class KeyCounter : public Platform::ComponentOf<KeyCounter> {
 public:
  static constexpr std::string_view kTypeName = "KeyCounter";
};

Routine Ticking(std::shared_ptr<int> alive, std::shared_ptr<int> ticks) {
  (void)alive;
  while (true) {
    ++*ticks;
    co_await Platform::WaitSeconds(0);
  }
}

class SceneSwitchTest : public RuntimeFixture {
 protected:
  // Has to happen before Other is loaded, because an unknown component type makes a scene fail to
  // build. It runs again for every test, so registering the same type twice must be accepted.
  SceneSwitchTest() { Platform::ComponentRegistry::Instance().Register<KeyCounter>(); }
};

TEST_F(SceneSwitchTest, LoadDuringFrameSwitchesAtTheEndAndDiscardsTheOldScene) {
  auto alive = std::make_shared<int>(0);
  auto ticks = std::make_shared<int>(0);
  auto persistentTicks = std::make_shared<int>(0);
  Recorder& old = Scene().AddRoot("OldThing").AddComponent<Recorder>();
  old.StartRoutine(Ticking(alive, ticks));
  Recorder& keeper = runtime->PersistentRoot().AddChild("Main").AddComponent<Recorder>();
  keeper.StartRoutine(Ticking(std::make_shared<int>(), persistentTicks));
  // The weak pointer does not keep its picture alive, while the next line holds the other one for
  // the whole test. After the switch the first must be gone, and loading the second again must
  // return the same object.
  std::weak_ptr<Platform::Sprite> sprite = Platform::Sprite::Load("Sprites/Dot");
  std::shared_ptr<Platform::Sprite> shared = Platform::Sprite::Load("Sprites/Plain");

  bool stillThere = false;
  old.onFrame = [&](Recorder&) {
    runtime->LoadScene("Other");
    // Looked up inside the hook, right after the request, because by the time Frames returns the
    // old scene has been replaced.
    stillThere = runtime->ActiveScene().Find("OldThing") != nullptr;
  };
  Frames(1);
  EXPECT_TRUE(stillThere);  // the rest of the frame ran on the old scene
  EXPECT_EQ(*ticks, 1);     // and its routines ran that frame
  EXPECT_EQ(Scene().Name(), "Other");
  EXPECT_EQ(Scene().Find("OldThing"), nullptr);
  EXPECT_NE(Scene().Find("Elsewhere"), nullptr);
  EXPECT_EQ(alive.use_count(), 1);  // the old routine's frame is gone
  EXPECT_TRUE(sprite.expired()) << "a picture only the old scene held goes with it";
  EXPECT_EQ(Platform::Sprite::Load("Sprites/Plain"), shared) << "one still held stays shared";

  Frames(2);
  EXPECT_EQ(*ticks, 1);
  // One step in the switching frame and two more after it.
  EXPECT_EQ(*persistentTicks, 3);
  EXPECT_EQ(keeper.Count("frame"), 3);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SceneSwitchTest, ComponentsOfTheNewSceneRunFromTheNextFrame) {
  runtime->LoadScene("Other");  // outside a frame: at once
  SceneObject* elsewhere = Scene().Find("Elsewhere");
  ASSERT_NE(elsewhere, nullptr);
  KeyCounter* counter = elsewhere->GetComponent<KeyCounter>();
  ASSERT_NE(counter, nullptr);
  // Loading builds and attaches the component but does not start it; that waits for the next
  // frame.
  EXPECT_FALSE(counter->HasStarted());
  Frames(1);
  EXPECT_TRUE(counter->HasStarted());
}

TEST_F(SceneSwitchTest, ASceneThatCannotBeBuiltIsLoggedAndTheOldSceneGoesOn) {
  const std::string before = Scene().Name();
  Recorder& r = Scene().AddRoot("A").AddComponent<Recorder>();
  const auto journal = r.journal;
  r.onFrame = [&](Recorder& self) {
    // The Recorder writes its journal line before it calls the hook, so the count is already 1 in
    // the first frame. In the second frame it is 2, and the load is not tried again.
    if (self.Count("frame") == 1) runtime->LoadScene("Truncated");
  };
  Frames(1);
  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Loading scene Truncated: Scenes/Truncated: ", 0), 0u) << errors[0];
  EXPECT_EQ(Scene().Name(), before);
  ASSERT_NE(Scene().Find("A"), nullptr);
  Frames(1);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "r.frame"), 2) << "its components run on";
  runtime->LoadScene("Other");  // and a good scene still replaces it
  EXPECT_NE(Scene().Find("Elsewhere"), nullptr);

  EXPECT_THROW(runtime->LoadScene("Missing"), Platform::ResourceError);  // outside a frame it throws
  // The failed load left the scene that was already active in place.
  EXPECT_NE(Scene().Find("Elsewhere"), nullptr);
}

TEST_F(SceneSwitchTest, SetSceneDuringFrameKeepsTheOldTreeAliveUntilFrameEnd) {
  // A is added before B, so its hook runs first and B has not yet had its turn when the scene
  // changes.
  Recorder& a = Scene().AddRoot("A").AddComponent<Recorder>();
  Recorder& b = Scene().AddRoot("B").AddComponent<Recorder>();
  b.tag = "b";
  auto journal = b.journal;  // b itself is freed at the end of the switching frame
  Frames(1);
  a.onFrame = [&](Recorder&) {
    auto next = std::make_unique<Platform::Scene>("Built");
    next->AddRoot("Fresh");
    // This closure belongs to a component of the scene being replaced, so freeing that scene at
    // once would destroy the function while it is still running.
    runtime->SetScene(std::move(next));
  };
  Frames(1);  // b is skipped (its scene left), nothing freed under our feet
  // The single entry comes from the first frame, before the hook was set.
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "b.frame"), 1);
  EXPECT_EQ(Scene().Name(), "Built");
  EXPECT_NE(Scene().Find("Fresh"), nullptr);
}

}  // namespace
