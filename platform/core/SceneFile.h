#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Platform {

// Scene and template files: JSON trees of named objects with their components and settings,
// read through the resource store ("Scenes/Menu", "Prefabs/CardDialog").
//
//   { "name": "CardDialog", "active": false, "position": [0, 0], "scale": [1, 1],
//     "components": [ { "type": "LayoutRect", "sizeDelta": [900, 1400] },
//                     { "type": "Image", "sprite": "Sprites/square-rounded-32", "imageType": "sliced" } ],
//     "children": [ ... ] }
//
// A scene file is { "objects": [ ...roots... ] }; a template file is one object node. Every member
// is optional: "name" defaults to "Object", "active" to true, "scale" to [1, 1, 1] (a pair keeps
// z = 1). "position" is the local position; on an object with a LayoutRect it is applied once the
// object hangs under its parent and sets the rectangle's anchored position. Each component node
// names its registered "type"; the whole node (with "type") is handed to ReadSettings.
// Errors (malformed JSON, unknown component type, a setting of the wrong type) are ResourceErrors
// naming the file and the object path
// ("Scenes/Game: UICanvas/Board/0x0: Image.color: expected a colour").
class SceneFile {
 public:
  // Builds the scene "Scenes/<name>".
  static std::unique_ptr<Scene> LoadScene(std::string_view name);
  // The template at `path`, loaded once per scene and kept outside any scene; copy it with
  // SceneObject::Instantiate.
  static const SceneObject& LoadTemplate(std::string_view path);
  // Drops cached templates (called when a scene is replaced).
  static void ClearTemplates();
  // Builds an object tree from JSON (used by the two loaders above and by tests).
  static std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& node, std::string_view file);
};

}  // namespace Platform
