#pragma once
// Helpers of the physics tests: scenes from a list of objects, and lookups.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "tests/support/test_world.h"

namespace engine::test {

// Writes a scene made of these objects (a JSON array) and loads it.
inline void LoadObjects(TestWorld& world, const std::string& objectsJson, const std::string& name = "Physics") {
  world.WriteContent("scenes/" + name + ".json", R"({"version": 1, "kind": "scene", "objects": )" + objectsJson + "}");
  world.LoadScene(name);
}

// The component of type T on the object at this path; fails the test when missing.
template <class T> T* Get(const std::string& path) {
  GameObject* go = GameObject::Find(path);
  EXPECT_NE(go, nullptr) << path;
  if (!go) return nullptr;
  T* c = go->GetComponent<T>();
  EXPECT_NE(c, nullptr) << path;
  return c;
}

inline std::string NameOf(const Component* c) { return c ? c->gameObject()->name() : std::string("-"); }

}  // namespace engine::test
