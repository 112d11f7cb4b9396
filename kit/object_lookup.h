#pragma once
// Objects that game code finds by name while it runs (GameObject::Find, Transform::Find) rather
// than through a reference in a scene file. Each game lists its lookups, with the scene or prefab
// each is made in, in one table that its code takes the names from; the content check
// (tests/content) builds every listed file and resolves every listed path in it, so renaming or
// moving such an object fails a test instead of a tap.
//
//   // games/<name>/object_names.cpp
//   const bool kListed = bramblet::ListObjectLookups({{"scenes/Game", names::kUndoButton}, ...});

#include <string>
#include <vector>

namespace bramblet {

struct ObjectLookup {
  std::string file;  // content path without extension: "scenes/Game", "prefabs/TableShape"
  // A name (the object anywhere in the file, as GameObject::Find looks a name up), optionally
  // followed by a path of children from it: "Cursor/Shadow".
  std::string path;
};

// Adds a game's table; called from a static initialiser of the game's library. Returns true.
bool ListObjectLookups(std::vector<ObjectLookup> lookups);
// Every listed lookup of the loaded libraries.
const std::vector<ObjectLookup>& ListedObjectLookups();

}  // namespace bramblet
