/*
 * Checks that a Handle follows its target while it lives, turns empty as soon as the target is
 * destroyed, and throws when followed while empty. The tests build small trees in the fixture's
 * scene, take handles to objects and components, destroy some of them and look at the handles
 * again. The last one also sends handles through a CloneMap to see which of them are redirected to
 * a copy.
 */
#include "platform/core/Handle.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "RuntimeFixture.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Errors.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

using Platform::Handle;
using Platform::SceneObject;

namespace {

class HandleTest : public RuntimeFixture {};

TEST_F(HandleTest, GoesEmptyTheMomentItsTargetIsDestroyedAndThrowsWhenFollowed) {
  SceneObject& o = Scene().AddRoot("Page");
  Recorder& r = o.AddComponent<Recorder>();
  Handle<SceneObject> object = &o;
  // A handle to a derived component converts to one of its base type and still goes empty with the
  // component.
  Handle<Platform::Component> component = Handle<Recorder>(r);
  EXPECT_EQ(object.Get(), &o);
  EXPECT_EQ(object->Name(), "Page");
  EXPECT_TRUE(component);

  o.Destroy();  // still in memory until the end of the frame, but already gone for handles
  EXPECT_FALSE(object);
  EXPECT_EQ(component, nullptr);
  EXPECT_THROW(object->Name(), Platform::NotFoundError);
  Frames(1);
  EXPECT_EQ(object.Get(), nullptr);

  Handle<SceneObject> none;
  EXPECT_THROW(*none, Platform::NotFoundError);
}

TEST_F(HandleTest, ADestroyedComponentEndsOnlyItsOwnHandles) {
  SceneObject& o = Scene().AddRoot("Holder");
  Handle<Recorder> first = &o.AddComponent<Recorder>();
  Handle<Recorder> second = &o.AddComponent<Recorder>();
  SceneObject::Destroy(*first);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  // Destroying one component leaves both its sibling and the object that holds them alive.
  EXPECT_TRUE(Handle<SceneObject>(o));
}

TEST_F(HandleTest, ACopyLivesItsOwnLifeAndCopiedReferencesPointIntoTheCopy) {
  SceneObject& original = Scene().AddRoot("Dialog");
  SceneObject& page = original.AddChild("Page");
  Handle<SceneObject> toPage = &page;
  Handle<SceneObject> outside = &Scene().AddRoot("Elsewhere");

  Platform::CloneMap map;
  SceneObject& copy = SceneObject::Instantiate(original, Scene().Root(0));
  map.Add(&page, &copy.Child(0));
  Handle<SceneObject> copied = map.Map(toPage);
  EXPECT_EQ(copied.Get(), &copy.Child(0));
  // Only page was added to the map, so a handle to anything else comes back unchanged.
  EXPECT_EQ(map.Map(outside), outside);

  page.Destroy();
  EXPECT_FALSE(toPage);
  EXPECT_TRUE(copied);
}

}  // namespace
