/*
 * Finds album managers by object name and keeps a single manager per name alive across scene
 * loads. The TracingBook holds the shared state: the set of names already created, which Awake
 * checks, and the name of the chosen album, which Selected looks up. Entries are then read from
 * the manager by their 1-based ID.
 */
#include "games/tracing/shapes_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "games/tracing/tracing_book.h"

namespace Letterwood {

ShapesManager* ShapesManager::Find(std::string_view objectName) {
  if (objectName.empty()) return nullptr;
  engine::GameObject* go = engine::GameObject::Find(objectName);
  return go ? go->GetComponent<ShapesManager>() : nullptr;
}

ShapesManager* ShapesManager::Selected() {
  const std::string& name = TracingBook::Get().shapesManagerReference;
  ShapesManager* manager = Find(name);
  if (!manager) engine::Log::Error("You have to start the game from the Main scene");
  return manager;
}

const ShapesManager::Shape* ShapesManager::Entry(int id) const {
  // With 26 entries, IDs 1 to 26 are valid and map to indices 0 to 25.
  if (id < 1 || id > Count()) return nullptr;
  return &shapes[static_cast<std::size_t>(id - 1)];
}

void ShapesManager::Awake() {
  TracingBook& book = TracingBook::Get();
  // The insert both tests and claims the name: it fails when an earlier manager has already
  // registered it.
  if (!book.createdManagers.insert(gameObject()->name()).second) {
    // Renamed so that lookups by name in this frame find the kept manager, not this copy.
    gameObject()->SetName(gameObject()->name() + " (copy)");
    engine::Destroy(gameObject());
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
}

BRAMBLET_REGISTER(ShapesManager, "Letterwood.ShapesManager", engine::Component) {
  t.Field("shapes", &ShapesManager::shapes);
  t.Field("shapeLabel", &ShapesManager::shapeLabel);
  t.Field("shapePrefix", &ShapesManager::shapePrefix);
  t.Field("sceneName", &ShapesManager::sceneName);
}

}  // namespace Letterwood
