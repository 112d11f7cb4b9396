#pragma once
// Prefab: a template object tree loaded once from prefabs/NAME.json and kept by the asset
// cache. It takes no part in any scene (no lifecycle, never found by name); Instantiate copies
// it into the active scene.
//   auto manager = Assets::Load<Prefab>("prefabs/ShapesManager1");
//   GameObject* copy = Instantiate(manager->root(), parent);

#include "engine/core/object.h"

namespace engine {

class GameObject;

class Prefab {
 public:
  explicit Prefab(GameObject* root) : root_(root) {}
  ~Prefab();
  GameObject* root() const { return root_.Get(); }

 private:
  Handle<GameObject> root_;
};

}  // namespace engine
