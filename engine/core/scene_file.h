#pragma once
// Scene and prefab files: JSON text with a schema version and one object tree.
//
//   {"version": 1, "kind": "scene", "objects": [ OBJECT, ... ]}
//   {"version": 1, "kind": "prefab", "root": OBJECT}
//   OBJECT = {"name": "Canvas", "tag": "Untagged", "layer": 0, "active": true,
//             "transform": {"position": [x, y, z], "rotation": degrees, "scale": [x, y, z]},
//          or "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                      "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "rotation": 0,
//                      "scale": [1, 1, 1], "z": 0}   ("stretch": true fills the parent),
//             "components": [{"type": "Image", "enabled": true, FIELD: VALUE, ...}],
//             "children": [ OBJECT, ... ]}
//   An object may instead place a prefab: {"prefab": "prefabs/Curtain", "name": ..., "active": ...,
//   "transform"/"rect": ...} (the given keys override the prefab root's).
//
// A component lists only the fields that differ from its defaults. Object references are paths
// resolved after the whole tree exists: from a root of the file ("Canvas/BlockAll"), or
// relative to the object being read ("./Child", "../Sibling"). Unknown types, fields and
// methods, bad values and unresolved paths are content faults: the load fails with messages
// naming the file and the object. Missing pictures and sounds are logged and the load goes on.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;

struct SceneDocument {
  std::string name;   // content path without extension
  std::string file;   // file it came from
  nlohmann::json json;
};

struct BuildReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool ok() const { return errors.empty(); }
};

// Reads a content file as JSON; false with a message naming the file when it cannot.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// Reads and parses a file (no engine objects are touched: safe on a worker thread).
bool ParseContentFile(const std::filesystem::path& file, const std::string& name, SceneDocument& out, std::string& error);

// Builds the document's objects under `scene` (as its roots) or, for templates, detached and
// marked as templates (no lifecycle). Lifecycle callbacks are held until the caller activates
// the built roots. On failure everything built is destroyed and `roots` is empty.
bool BuildObjects(const SceneDocument& doc, Scene* scene, bool asTemplate, std::vector<GameObject*>& roots,
                  BuildReport& report);

}  // namespace engine
