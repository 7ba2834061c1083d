/*
 * Turns JSON trees into detached object trees, for scenes and for templates. Build makes an
 * object, its components and then its children by recursion; a node's position and scale are
 * applied by the caller of Build, after a child has its parent. A scene takes the finished roots,
 * while templates stay in a process-wide cache until ClearTemplates. A ResourceError raised while
 * a node is read gets the file and object path added before it goes on.
 */
#include "platform/core/SceneFile.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Errors.h"
#include "platform/core/ParseAhead.h"
#include "platform/core/Settings.h"

namespace Platform {
namespace {
using nlohmann::json;

std::map<std::string, std::unique_ptr<SceneObject>>& Templates() {
  static std::map<std::string, std::unique_ptr<SceneObject>> templates;
  return templates;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
  // hence the unsigned parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

json ParseFile(std::string_view file) {
  std::optional<json> tree = ParseAhead::Load(file);
  if (!tree) throw ResourceError(std::string(file) + ": not found");
  return std::move(*tree);
}

// Errors inside a node carry the path of the object they happened on.
[[noreturn]] void Fail(std::string_view file, const std::string& objectPath, const std::string& message) {
  throw ResourceError(std::string(file) + ": " + objectPath + ": " + message);
}

// Position and scale once the object hangs under its parent: a LayoutRect derives its anchored
// position from the parent's rectangle.
void ApplyTransform(SceneObject& object, const json& node, std::string_view file, const std::string& path) {
  try {
    Settings own(node, "Object");
    Vec3 position;
    if (own.Read("position", position)) object.SetLocalPosition(position);
    Vec3 scale;
    if (own.Read("scale", scale)) {
      // [2, 3] has two numbers, so z is set to 1 and the scale becomes (2, 3, 1).
      if (node.at("scale").size() == 2) scale.z = 1;
      object.SetLocalScale(scale);
    }
  } catch (const ResourceError& e) {
    Fail(file, path, e.what());
  }
}

// An empty parentPath marks the top node: its path is its own name, while a child "Board" of
// "UICanvas" gets "UICanvas/Board".
std::unique_ptr<SceneObject> Build(const json& node, std::string_view file, const std::string& parentPath) {
  if (!node.is_object()) Fail(file, parentPath.empty() ? "(root)" : parentPath, "an object must be a JSON object");
  std::string name = "Object";
  if (auto it = node.find("name"); it != node.end()) {
    if (!it->is_string()) Fail(file, parentPath.empty() ? "(root)" : parentPath + "/?", "name: expected a text");
    name = it->get<std::string>();
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  auto object = std::make_unique<SceneObject>(name);

  try {
    Settings own(node, "Object");
    bool active = true;
    own.Read("active", active);
    object->SetActive(active);  // detached: no notifications

    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) own.Fail("components", "an array");
      for (const json& c : *it) {
        if (!c.is_object()) throw ResourceError("components: expected objects");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) throw ResourceError("component without a \"type\" text");
        const std::string typeName = type->get<std::string>();
        const auto& registry = ComponentRegistry::Instance();
        if (!registry.Has(typeName)) throw ResourceError("unknown component type " + typeName);
        std::unique_ptr<Component> component = registry.Create(typeName);
        // Settings are read before attaching, so a component that fails to read never joins the
        // object.
        component->ReadSettings(c);
        object->AddComponent(std::move(component));
      }
    }
  } catch (const ResourceError& e) {
    Fail(file, path, e.what());
  }

  // Children are built outside the try block: a nested Build has already put the file and path
  // into its error, and catching it above would add them twice.
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) Fail(file, path, "children: expected an array");
    for (const json& child : *it) {
      SceneObject& adopted = object->AddChild(Build(child, file, path));
      ApplyTransform(adopted, child, file, path + "/" + adopted.Name());
    }
  }
  return object;
}
}  // namespace

std::unique_ptr<SceneObject> SceneFile::BuildObject(const nlohmann::json& node, std::string_view file) {
  auto object = Build(node, file, "");
  ApplyTransform(*object, node, file, object->Name());
  return object;
}

std::unique_ptr<Scene> SceneFile::LoadScene(std::string_view name) {
  const std::string file = "Scenes/" + std::string(name);
  const json root = ParseFile(file);
  if (!root.is_object()) throw ResourceError(file + ": expected { \"objects\": [...] }");
  auto scene = std::make_unique<Scene>(std::string(name));
  auto it = root.find("objects");
  // A file without "objects" gives an empty scene, not an error.
  if (it == root.end()) return scene;
  if (!it->is_array()) throw ResourceError(file + ": objects: expected an array");
  // The scene is not live yet, so AddRoot sends no activation; SetScene does that later.
  for (const json& node : *it) scene->AddRoot(SceneFile::BuildObject(node, file));
  return scene;
}

// Paths that differ only in letter case share one entry. The object enters the cache after a
// successful build, so a failed load is tried again on the next call. The returned reference holds
// until ClearTemplates.
const SceneObject& SceneFile::LoadTemplate(std::string_view path) {
  const std::string key = Lower(path);
  auto& templates = Templates();
  if (auto it = templates.find(key); it != templates.end()) return *it->second;
  const json node = ParseFile(path);
  auto object = BuildObject(node, path);
  const SceneObject& ref = *object;
  templates[key] = std::move(object);
  return ref;
}

void SceneFile::ClearTemplates() { Templates().clear(); }

}  // namespace Platform
