/*
 * Checks toggles alone, in groups, copied, destroyed and loaded from scene data. The fixture puts
 * three toggles in one group, switches the first on and clears the log, so each test starts with A
 * on and an empty record. Listeners log a name with a plus or minus, which shows the order of
 * changes as well as the result. Changes take effect at once; frames are run where destroyed
 * objects must be gone or where paths in scene data must have been resolved.
 */
#include "platform/core/Toggle.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "UiTree.h"
#include "platform/core/SceneFile.h"
#include "platform/core/UiComponents.h"

using Platform::SceneObject;
using Platform::Toggle;
using Platform::ToggleGroup;

namespace {

class ToggleTest : public RuntimeFixture {
 protected:
  ToggleTest() {
    // The scene data tests name components by type, which has to be registered before an object is
    // built from it.
    Platform::RegisterUiComponents();
    SceneObject& canvas = UiTree::AddCanvas(Scene(), "UICanvas");
    groupObject = &UiTree::AddBox(canvas, "Group", 0, 0, 300, 100, false);
    group = &groupObject->AddComponent<ToggleGroup>();
    for (const char* name : {"A", "B", "C"}) {
      SceneObject& o = UiTree::AddBox(*groupObject, name, 0, 0, 100, 100);
      Toggle& t = o.AddComponent<Toggle>();
      t.SetGroup(group);
      t.AddListener([this, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
      toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    // Drops the A+ from the line above.
    log.clear();
  }

  SceneObject* groupObject = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
};

TEST_F(ToggleTest, AnExclusiveGroupKeepsExactlyOneOn) {
  toggles[1]->Click();
  // The toggle that was on reports its change before the new one does.
  EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());

  log.clear();
  toggles[1]->Click();  // the last one on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_TRUE(log.empty());

  toggles[2]->SetIsOn(true);
  EXPECT_EQ(log, (std::vector<std::string>{"B-", "C+"}));
  log.clear();
  toggles[2]->SetIsOn(true);  // no change, no call
  EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGo) {
  group->allowSwitchOff = true;
  // A is the one that is on, so this click leaves the group with none.
  toggles[0]->Click();
  EXPECT_FALSE(group->AnyOn());
  EXPECT_EQ(log, (std::vector<std::string>{"A-"}));
}

TEST_F(ToggleTest, WithoutAGroupAClickFlipsAndANonInteractableToggleIgnoresClicks) {
  // Sits under the canvas rather than the group's object and is given no group, so nothing else
  // switches with it.
  Toggle& loose = Scene().Root(0).AddChild("Loose").AddComponent<Toggle>();
  loose.Click();
  EXPECT_TRUE(loose.IsOn());
  loose.Click();
  EXPECT_FALSE(loose.IsOn());
  toggles[1]->interactable = false;
  toggles[1]->Click();
  EXPECT_FALSE(toggles[1]->IsOn());
  // Covers both parts: the group's toggles heard neither the loose toggle's clicks nor the ignored
  // one.
  EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  toggles[1]->AddListener([](bool) { throw std::runtime_error("listener broke"); });
  int after = 0;
  // Added after the throwing listener, so it counts only if the exception was caught per listener.
  toggles[1]->AddListener([&after](bool) { ++after; });
  toggles[1]->Click();
  EXPECT_EQ(after, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("listener broke"), std::string::npos);
}

TEST_F(ToggleTest, TheGraphicShowsTheState) {
  SceneObject& check = toggles[1]->Object().AddChild("Check");
  toggles[1]->graphic = &check;
  toggles[1]->Click();
  EXPECT_TRUE(check.ActiveSelf());
  // The graphic must also follow a change made by the group, not just a click on its own toggle.
  toggles[0]->Click();
  EXPECT_FALSE(check.ActiveSelf());
}

TEST_F(ToggleTest, AToggleWhoseGraphicWasDestroyedStillSwitches) {
  SceneObject& check = toggles[1]->Object().AddChild("Check");
  toggles[1]->graphic = &check;
  check.Destroy();
  Frames(1);  // freed
  // The toggle's reference clears itself once the object is freed, so it can be tested for null.
  EXPECT_EQ(toggles[1]->graphic, nullptr);
  toggles[1]->Click();
  // Switching the object off and on again must cope with the missing graphic too and leave the
  // state alone.
  toggles[1]->Object().SetActive(false);
  toggles[1]->Object().SetActive(true);
  EXPECT_TRUE(toggles[1]->IsOn());
}

TEST_F(ToggleTest, CopiesJoinTheGroupOfTheOriginalOrOfACopiedGroup) {
  // A toggle copied beside its original belongs to the same group.
  SceneObject& copy = SceneObject::Instantiate(toggles[1]->Object(), *groupObject);
  Toggle* copied = copy.GetComponent<Toggle>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Group(), group);
  // Listeners are not copied: the original's refer to the original's name in the log.
  EXPECT_EQ(copied->ListenerCount(), 0u);
  // Turning A off shows that the copy really takes part in the group rather than just pointing at
  // it.
  copied->SetIsOn(true);
  EXPECT_FALSE(toggles[0]->IsOn());

  // A copied group takes its copied toggles along; the original group is left as it was.
  SceneObject& groupCopy = SceneObject::Instantiate(*groupObject, Scene().Root(0));
  ToggleGroup* otherGroup = groupCopy.GetComponent<ToggleGroup>();
  ASSERT_NE(otherGroup, nullptr);
  // Three toggles plus the copy made above. The original's count is also 4, so none of the new
  // ones joined it.
  EXPECT_EQ(otherGroup->Toggles().size(), 4u);
  EXPECT_EQ(group->Toggles().size(), 4u);
  for (const Toggle* t : otherGroup->Toggles()) EXPECT_EQ(t->Group(), otherGroup);
  otherGroup->Toggles()[0]->Click();
  EXPECT_TRUE(copied->IsOn()) << "the original group does not see the copies' changes";
}

TEST_F(ToggleTest, DestroyedTogglesLeaveTheirGroup) {
  toggles[2]->Object().Destroy();
  Frames(1);
  // The destroyed toggle has taken itself out, leaving A and B.
  EXPECT_EQ(group->Toggles().size(), 2u);
  SceneObject::Destroy(*group);
  // Destroys the component and not its object, so the toggles live on and must lose their
  // reference to it.
  Frames(1);
  EXPECT_EQ(toggles[0]->Group(), nullptr);
  toggles[1]->Click();  // no group: a plain flip, and no dangling group
  EXPECT_TRUE(toggles[1]->IsOn());
}

TEST_F(ToggleTest, SceneFilesNameTheGraphicAndTheGroupByPath) {
  // Paths start at the toggle's own object: Check is its child and .. its parent, which holds the
  // group.
  const nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Choices",
    "components": [ { "type": "ToggleGroup" } ],
    "children": [
      { "name": "One", "components": [ { "type": "Toggle", "isOn": true, "graphic": "Check", "group": ".." } ],
        "children": [ { "name": "Check" } ] },
      { "name": "Two", "components": [ { "type": "Toggle", "graphic": "Check", "group": ".." } ],
        "children": [ { "name": "Check" } ] } ] })");
  SceneObject& choices = Scene().AddRoot(Platform::SceneFile::BuildObject(node, "test"));
  // Run before the checks so that the paths have been resolved and the graphics set to match.
  Frames(1);
  Toggle* one = choices.Child(0).GetComponent<Toggle>();
  Toggle* two = choices.Child(1).GetComponent<Toggle>();
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->Group(), choices.GetComponent<ToggleGroup>());
  EXPECT_EQ(two->Group(), one->Group());
  EXPECT_FALSE(choices.Child(1).Child(0).ActiveSelf()) << "the graphic of a toggle that is off is hidden";
  // One click has to switch the other toggle off and swap both graphics, so group and graphic
  // references are tested together.
  two->Click();
  EXPECT_FALSE(one->IsOn());
  EXPECT_FALSE(choices.Child(0).Child(0).ActiveSelf());
  EXPECT_TRUE(choices.Child(1).Child(0).ActiveSelf());
}

TEST_F(ToggleTest, ABadReferenceIsReportedByName) {
  const nlohmann::json node =
      nlohmann::json::parse(R"({ "name": "Lonely", "components": [ { "type": "Toggle", "group": "../Nowhere" } ] })");
  SceneObject& lonely = Scene().AddRoot(Platform::SceneFile::BuildObject(node, "test"));
  Frames(1);
  // One error that quotes the path; the toggle is still built and simply has no group.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("../Nowhere"), std::string::npos);
  EXPECT_EQ(lonely.GetComponent<Toggle>()->Group(), nullptr);
}

}  // namespace
