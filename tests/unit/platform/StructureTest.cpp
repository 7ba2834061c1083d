/*
 * Checks how the object tree behaves when it is changed, above all from inside a running frame.
 * Recorder components write their notifications into one shared journal, and a callback on a
 * recorder lets a test destroy, reorder or add objects in the middle of a pass. Destroyed objects
 * turn inert at once but stay in the tree until the frame ends, so tests look both inside the
 * callback and after the frame. The remaining tests cover sibling order, reparenting, transforms
 * and look-ups by path and by component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "RuntimeFixture.h"
#include "platform/core/Errors.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

using Platform::SceneObject;
using Platform::Vec3;

namespace {

class StructureTest : public RuntimeFixture {
 protected:
  // Shared by all recorders of a test, so its order is the order of notifications across objects.
  std::shared_ptr<Recorder::Journal> journal = std::make_shared<Recorder::Journal>();
  Recorder& Add(SceneObject& o, std::string tag) { return o.AddComponent<Recorder>(journal, std::move(tag)); }
  // Counts the frames a tag has received. It hides the fixture's Frames that runs them, which is
  // why tests call RuntimeFixture::Frames by its full name.
  int Frames(const std::string& tag) {
    return static_cast<int>(std::count(journal->begin(), journal->end(), tag + ".frame"));
  }
};

TEST_F(StructureTest, DestroyDuringPassIsDeferredAndInert) {
  SceneObject& a = Scene().AddRoot("A");
  SceneObject& b = Scene().AddRoot("B");
  SceneObject& c = Scene().AddRoot("C");
  Recorder& ra = Add(a, "a");
  Add(b, "b");
  Add(c, "c");
  // An ordinary frame first, so each recorder stands at 1 before the callback is set.
  RuntimeFixture::Frames(1);
  ra.onFrame = [&](Recorder& self) {
    b.Destroy();
    SceneObject::Destroy(self);  // a component destroying itself mid-notification
  };
  RuntimeFixture::Frames(1);
  // b was destroyed before its turn: inert for the rest of the frame; c still ran.
  EXPECT_EQ(Frames("b"), 1);
  // The pass goes on past the destroyed b and still reaches c.
  EXPECT_EQ(Frames("c"), 2);
  ASSERT_EQ(Scene().RootCount(), 2u);
  EXPECT_EQ(&Scene().Root(1), &c);
  // Destroying a component removes only that component; object a is still a root.
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  RuntimeFixture::Frames(1);
  // The count stays at 2, since the recorder is gone and no longer notified.
  EXPECT_EQ(Frames("a"), 2);
  EXPECT_EQ(Frames("c"), 3);
}

TEST_F(StructureTest, DestroyedObjectStaysUntilTheEndOfTheFrame) {
  SceneObject& parent = Scene().AddRoot("P");
  SceneObject& child = parent.AddChild("Child");
  child.AddChild("Grandchild");
  Recorder& r = Add(parent, "p");
  bool sawDestroyedFlag = false;
  r.onFrame = [&](Recorder&) {
    // If the callback ran in a later frame, child would refer to a freed object; the child count
    // tells.
    if (parent.ChildCount() == 0) return;
    child.Destroy();
    child.Destroy();  // twice is harmless
    child.Child(0).Destroy();
    // Seen from inside the frame: marked destroyed and inactive, yet still counted among the
    // parent's children.
    sawDestroyedFlag = child.IsDestroyed() && parent.ChildCount() == 1 && !child.ActiveInHierarchy();
  };
  RuntimeFixture::Frames(1);
  EXPECT_TRUE(sawDestroyedFlag);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(Scene().Find("Child"), nullptr);
}

TEST_F(StructureTest, ReorderingAndAddingDuringPassVisitsEachOnce) {
  SceneObject& root = Scene().AddRoot("Root");
  SceneObject& first = root.AddChild("First");
  SceneObject& second = root.AddChild("Second");
  SceneObject& third = root.AddChild("Third");
  Recorder& r1 = Add(first, "1");
  Add(second, "2");
  Add(third, "3");
  RuntimeFixture::Frames(1);
  r1.onFrame = [&](Recorder&) {
    // The order goes from First, Second, Third to Second, Third, First, then to Third, Second,
    // First, and New joins at the end.
    first.SetAsLastSibling();
    third.SetSiblingIndex(0);
    Add(root.AddChild("New"), "new");
  };
  // Drops the activations and the first frame, so the journal holds the changed pass alone.
  journal->clear();
  RuntimeFixture::Frames(1);
  // The pass keeps the order it began with in spite of the moves. The new object is activated
  // immediately but gets no frame in this pass.
  EXPECT_EQ(*journal, (Recorder::Journal{"1.frame", "new.activate", "2.frame", "3.frame"}));
  EXPECT_EQ(third.SiblingIndex(), 0);
  EXPECT_EQ(first.SiblingIndex(), 2);
}

TEST_F(StructureTest, SiblingOrderAndReparenting) {
  SceneObject& root = Scene().AddRoot("Root");
  SceneObject& a = root.AddChild("A");
  SceneObject& b = root.AddChild("B");
  SceneObject& c = root.AddChild("C");
  a.SetSiblingIndex(5);  // clamped to last
  EXPECT_EQ(a.SiblingIndex(), 2);
  // Below zero clamps to first: B, C, A becomes C, A's place stays last, and B lands in the
  // middle.
  c.SetSiblingIndex(-3);
  EXPECT_EQ(c.SiblingIndex(), 0);
  EXPECT_EQ(b.SiblingIndex(), 1);

  EXPECT_THROW(root.SetParent(c), Platform::ArgumentError);  // under its own child
  // Three children have indices 0 to 2, so 3 is just past the end.
  EXPECT_THROW(root.Child(3), Platform::ArgumentError);

  // Reparenting into an inactive subtree deactivates, with notifications.
  SceneObject& shelf = Scene().AddRoot("Shelf");
  shelf.SetActive(false);
  // Added while b is active, which gives the first activation; the return to root gives the
  // second.
  Recorder& rb = Add(b, "b");
  b.SetParent(shelf);
  EXPECT_EQ(rb.Count("deactivate"), 1);
  EXPECT_EQ(root.ChildCount(), 2u);
  EXPECT_EQ(b.Parent(), &shelf);
  b.SetParent(root);
  EXPECT_EQ(rb.Count("activate"), 2);
}

TEST_F(StructureTest, WorldPositionAndScaleCompose) {
  SceneObject& root = Scene().AddRoot("Root");
  root.SetLocalPosition({10, 20, 0});
  root.SetLocalScale({2, 3, 1});
  SceneObject& child = root.AddChild("Child");
  child.SetLocalPosition({1, 1, 0});
  // Parent position plus scaled local position: 10 + 2 * 1 = 12 and 20 + 3 * 1 = 23.
  EXPECT_EQ(child.WorldPosition(), (Vec3{12, 23, 0}));
  EXPECT_EQ(child.WorldScale(), (Vec3{2, 3, 1}));
  child.SetWorldPosition({0, 0, 0});
  // The inverse of the above: (0 - 10) / 2 = -5 and (0 - 20) / 3.
  EXPECT_EQ(child.LocalPosition(), (Vec3{-5, -20.0f / 3, 0}));

  SceneObject& other = Scene().AddRoot("Other");
  other.SetLocalPosition({100, 100, 0});
  child.SetLocalPosition({1, 1, 0});
  // With true the world position is kept, so the local one becomes 12 - 100 = -88 and 23 - 100 =
  // -77. With false, below, those local numbers are kept and the world position moves.
  child.SetParent(other, true);
  EXPECT_EQ(child.WorldPosition(), (Vec3{12, 23, 0}));
  child.SetParent(root, false);
  EXPECT_EQ(child.WorldPosition(), (Vec3{10 + 2 * -88.0f, 20 + 3 * -77.0f, 0}));
}

TEST_F(StructureTest, SceneFindByNameAndPathAmongActiveObjects) {
  SceneObject& left = Scene().AddRoot("Move Left");
  SceneObject& yes = left.AddChild("True");
  left.AddChild("False");
  SceneObject& right = Scene().AddRoot("Move Right");
  SceneObject& rightTrue = right.AddChild("True");
  SceneObject& hidden = Scene().AddRoot("Hidden");
  hidden.AddChild("Inside");
  hidden.SetActive(false);

  struct Case {
    const char* path;
    SceneObject* expected;
  };
  // A bare name matches at any depth and the first in tree order wins, so True is the one on the
  // left. A leading slash ties the path to the roots. Inactive objects and what lies beneath them
  // are not found.
  const Case cases[] = {
      {"Move Left/True", &yes},
      {"Move Right/True", &rightTrue},
      {"True", &yes},
      {"/Move Right", &right},
      {"/True", nullptr},
      {"Hidden", nullptr},
      {"Hidden/Inside", nullptr},
      {"Inside", nullptr},
      {"Move Left/Nope", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(Scene().Find(c.path), c.expected) << c.path;
}

TEST_F(StructureTest, ComponentLookupOverSubtree) {
  SceneObject& root = Scene().AddRoot("Root");
  SceneObject& off = root.AddChild("Off");
  Add(off, "off");
  off.SetActive(false);
  Recorder& on = Add(root.AddChild("On"), "on");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &on);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
  // Passing true includes the component on the inactive object.
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
  SceneObject::Destroy(on);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);  // gone for look-ups at once
}

}  // namespace
