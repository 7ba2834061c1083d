/*
 * Checks how JSON scene files become object trees, how such trees are copied, and which errors bad
 * content gives. Some tests load files through the current resource store; others parse JSON in
 * place and pass it to BuildObject with a label that takes the place of the file's path in
 * messages. The error text is part of what is tested, and where it is checked for a file it begins
 * with that path. Link and Recorder are added in code to see how references and notifications fare
 * in a copy.
 */
#include "platform/core/SceneFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Recorder.h"
#include "RuntimeFixture.h"
#include "platform/core/Button.h"
#include "platform/core/CloneMap.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Errors.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/SpriteDisplay.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

using Platform::SceneFile;
using Platform::SceneObject;

namespace {

// Points at another object; copies must point at the copy when the target was copied too.
class Link : public Platform::ComponentOf<Link> {
 public:
  static constexpr std::string_view kTypeName = "Link";
  SceneObject* target = nullptr;
  Recorder* recorder = nullptr;
  // Map gives back the copy of a copied target and the same pointer for one outside the copied
  // tree, as the two links in the copy test show. A pointer field left out here would go on
  // pointing into the original. A Link without a recorder passes null through Map as well.
  void Remap(const Platform::CloneMap& map) override {
    target = map.Map(target);
    recorder = map.Map(recorder);
  }
};

class SceneFileTest : public RuntimeFixture {};

TEST_F(SceneFileTest, TemplateCopiesKeepSettingsAndActiveFlags) {
  const SceneObject& card = SceneFile::LoadTemplate("prefabs/card");
  // Equal addresses show that both spellings reach one object, so the path is matched without
  // regard to case.
  EXPECT_EQ(&card, &SceneFile::LoadTemplate("Prefabs/Card"));  // loaded once
  SceneObject& parent = Scene().AddRoot("Cards");

  SceneObject& copy = SceneObject::Instantiate(card, parent);
  EXPECT_EQ(copy.Name(), "Card");
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_FALSE(copy.ActiveSelf());
  ASSERT_EQ(copy.ChildCount(), 2u);
  // True although the copy itself is inactive: ActiveSelf is the object's own flag and takes no
  // account of its parents.
  EXPECT_TRUE(copy.Child(0).ActiveSelf());
  EXPECT_FALSE(copy.Child(1).ActiveSelf());
  ASSERT_NE(copy.Rect(), nullptr);
  EXPECT_EQ(copy.Rect()->Size(), (Platform::Vec2{200, 300}));
  ASSERT_NE(copy.GetComponent<Platform::Button>(), nullptr);
  EXPECT_FALSE(copy.GetComponent<Platform::Button>()->interactable);
  // The template is untouched by changes to its copy.
  copy.GetComponent<Platform::Button>()->interactable = true;
  EXPECT_FALSE(card.GetComponent<Platform::Button>()->interactable);
}

TEST_F(SceneFileTest, CopyRemapsInnerReferencesAndDropsListeners) {
  SceneObject& outside = Scene().AddRoot("Outside");
  SceneObject& shelf = Scene().AddRoot("Shelf");  // inactive: the original gets no notifications
  // Set before any component is added. Recorder holds its journal through a shared_ptr, so a copy
  // that shares it, under the same tag, would count the original's activation as its own.
  shelf.SetActive(false);
  SceneObject& original = shelf.AddChild("Original");
  SceneObject& inner = original.AddChild("Inner");
  Recorder& rec = inner.AddComponent<Recorder>();
  Link& toInner = original.AddComponent<Link>();
  toInner.target = &inner;
  toInner.recorder = &rec;
  Link& toOutside = original.AddComponent<Link>();
  toOutside.target = &outside;
  auto& button = original.AddComponent<Platform::Button>();
  button.AddListener([] {});

  // Only the shelf is switched off, not the original itself, so a copy placed under the active
  // Outside becomes active. Being the new parent does not make Outside part of the copied tree, so
  // the second link keeps its pointer.
  SceneObject& copy = SceneObject::Instantiate(original, outside);
  const auto links = copy.GetComponents<Link>();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0]->target, &copy.Child(0));
  EXPECT_EQ(links[0]->recorder, copy.Child(0).GetComponent<Recorder>());
  EXPECT_EQ(links[1]->target, &outside);
  EXPECT_EQ(copy.GetComponent<Platform::Button>()->ListenerCount(), 0u);

  // An active copy is activated at once and first runs before its first frame.
  Recorder& copied = *copy.Child(0).GetComponent<Recorder>();
  EXPECT_EQ(copied.Count("activate"), 1);
  Frames(1);
  EXPECT_EQ(copied.Count("start"), 1);
  EXPECT_EQ(copied.Count("frame"), 1);
}

TEST_F(SceneFileTest, MalformedNodesNameFileObjectPathAndSetting) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A message gives the file, the names from the root joined by slashes, then type and setting; an
  // object's own settings go under the type Object. Three limits are probed: 3000000000 is above
  // the largest int, 2147483647; 1e39 is above the largest float, about 3.4e38; and 3e9 fits a
  // float but lies outside +-1000000, which has its own wording.
  const Case cases[] = {
      {R"({"name":"Root","children":[{"name":"Board","children":[{"name":"0x0",
          "components":[{"type":"SpriteDisplay","color":"nothex"}]}]}]})",
       "Scenes/T: Root/Board/0x0: SpriteDisplay.color: expected a colour"},
      {R"({"name":"Root","components":[{"type":"Nope"}]})", "Scenes/T: Root: unknown component type Nope"},
      {R"({"name":"Root","components":[{"sortingOrder":1}]})", "Scenes/T: Root: component without a \"type\" text"},
      {R"({"name":"Root","components":[{"type":"SpriteDisplay","sortingOrder":1.5}]})",
       "Scenes/T: Root: SpriteDisplay.sortingOrder: expected an integer"},
      {R"({"name":"Root","components":[{"type":"LayoutRect","sizeDelta":[1]}]})",
       "Scenes/T: Root: LayoutRect.sizeDelta: expected [x, y]"},
      {R"({"name":"Root","active":"yes"})", "Scenes/T: Root: Object.active: expected true or false"},
      {R"({"name":"Root","children":[{"name":"A","position":"here"}]})",
       "Scenes/T: Root/A: Object.position: expected [x, y, z]"},
      {R"({"name":"Root","children":{}})", "Scenes/T: Root: children: expected an array"},
      {R"({"name":"Root","children":[3]})", "Scenes/T: Root: an object must be a JSON object"},
      {R"({"name":"Root","components":[{"type":"Button","interactable":1}]})",
       "Scenes/T: Root: Button.interactable: expected true or false"},
      // Numbers the field cannot hold.
      {R"({"name":"Root","components":[{"type":"TextLabel","fontSize":1e300}]})",
       "Scenes/T: Root: TextLabel.fontSize: expected an integer"},
      {R"({"name":"Root","components":[{"type":"TextLabel","fontSize":3e9}]})",
       "Scenes/T: Root: TextLabel.fontSize: expected an integer"},
      {R"({"name":"Root","components":[{"type":"TextLabel","fontSize":3000000000}]})",
       "Scenes/T: Root: TextLabel.fontSize: expected an integer"},
      {R"({"name":"Root","components":[{"type":"SpriteDisplay","sortingOrder":-1e19}]})",
       "Scenes/T: Root: SpriteDisplay.sortingOrder: expected an integer"},
      {R"({"name":"Root","components":[{"type":"LayoutRect","sizeDelta":[1e300, 1]}]})",
       "Scenes/T: Root: LayoutRect.sizeDelta: expected [x, y]"},
      {R"({"name":"Root","children":[{"name":"A","scale":[1, 1e39]}]})",
       "Scenes/T: Root/A: Object.scale: expected [x, y, z]"},
      // Numbers a float holds but no layout needs: past them lies integer overflow in the drawing.
      {R"({"name":"Root","components":[{"type":"LayoutRect","sizeDelta":[3e9, 1]}]})",
       "Scenes/T: Root: LayoutRect.sizeDelta: expected numbers within +-1000000"},
      {R"({"name":"Root","children":[{"name":"A","position":[0, -2e6]}]})",
       "Scenes/T: Root/A: Object.position: expected numbers within +-1000000"},
      {R"({"name":"Root","components":[{"type":"SpriteDisplay","color":[1, 1e300, 0]}]})",
       "Scenes/T: Root: SpriteDisplay.color: expected a colour"},
  };
  for (const Case& c : cases) {
    try {
      // Each text is well-formed JSON, so the refusal comes from the builder. A typing slip in a
      // case would throw nlohmann's parse_error, which the handler below does not take.
      SceneFile::BuildObject(nlohmann::json::parse(c.json), "Scenes/T");
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const Platform::ResourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(SceneFileTest, MissingOrBrokenFiles) {
  EXPECT_THROW(SceneFile::LoadScene("Nope"), Platform::ResourceError);
  try {
    SceneFile::LoadScene("Truncated");
    ADD_FAILURE();
  } catch (const Platform::ResourceError& e) {
    // With position 0, rfind looks only at the start, so this is a starts-with check and the rest
    // of the message is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Scenes/Truncated: ", 0), 0u) << e.what();
  }
  EXPECT_THROW(SceneFile::LoadTemplate("Prefabs/Missing"), Platform::ResourceError);
}

TEST_F(SceneFileTest, FilesNestedTooDeepOrWithNumbersTooLargeToParseAreContentErrors) {
  TestSupport::TempFolder folder;
  std::string deep;
  // Each round adds an object and an array, so the text nests some 8000 levels deep. The loop
  // below closes them all, which leaves depth as the only thing wrong.
  for (int i = 0; i < 4000; ++i) deep += R"({"name": "A", "children": [)";
  for (int i = 0; i < 4000; ++i) deep += "]}";
  folder.Write("Scenes/Deep.json", R"({"objects": [)" + deep + "]}");
  // 1e999 is past the largest double, about 1.8e308. nlohmann reports that as out_of_range and not
  // as parse_error, so a loader that handled only parse_error would let it through.
  folder.Write("Scenes/Huge.json", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})");
  Platform::ResourceStore files(folder.Path());
  TestSupport::ScopedGlobals scoped;
  scoped.Set(&Platform::ResourceStore::SetCurrent, &files);
  for (const char* name : {"Deep", "Huge"}) {
    SCOPED_TRACE(name);
    try {
      SceneFile::LoadScene(name);
      ADD_FAILURE() << "no error";
    } catch (const Platform::ResourceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Scenes/" + std::string(name) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST_F(SceneFileTest, RegistryCreatesByNameAndRejectsUnknown) {
  auto& registry = Platform::ComponentRegistry::Instance();
  EXPECT_TRUE(registry.Has("LayoutRect"));
  EXPECT_EQ(registry.Create("Camera")->TypeName(), "Camera");
  try {
    // Asked directly, the registry throws NotFoundError; an unknown type in a scene file comes out
    // as a ResourceError with the object's path, as the "Nope" case above shows.
    registry.Create("Teleporter");
    ADD_FAILURE();
  } catch (const Platform::NotFoundError& e) {
    EXPECT_NE(std::string(e.what()).find("Teleporter"), std::string::npos);
  }
}

TEST_F(SceneFileTest, PositionsOfRectObjectsAreAnchoredInTheirParent) {
  auto root = SceneFile::BuildObject(nlohmann::json::parse(R"({"name":"Panel",
      "components":[{"type":"LayoutRect","sizeDelta":[400,200],"pivot":[0,0]}],
      "children":[{"name":"Corner","position":[10,20],
        "components":[{"type":"LayoutRect","anchorMin":[1,1],"anchorMax":[1,1],"sizeDelta":[50,50]}]}]})"),
                                     "T");
  SceneObject& corner = root->Child(0);
  // Local positions are relative to the parent's pivot (its lower-left corner here).
  EXPECT_EQ(corner.LocalPosition(), (Platform::Vec3{10, 20, 0}));
  // The anchor is the parent's upper-right corner, (400, 200) from its pivot, so the local
  // position (10, 20) lies 10 - 400 = -390 and 20 - 200 = -180 from it.
  EXPECT_EQ(corner.Rect()->anchoredPosition, (Platform::Vec2{-390, -180}));
}

}  // namespace
