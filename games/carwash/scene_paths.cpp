/*
 * Resolves slash-separated paths to scene objects, finding the first part through the engine and
 * the rest as a child path below it.
 */
#include "games/carwash/scene_paths.h"

#include <string>

#include "engine/core/game_object.h"

namespace bramblet {

engine::GameObject* FindInScene(std::string_view path) {
  if (engine::GameObject* g = engine::GameObject::Find(path)) return g;
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos || slash == 0) return nullptr;
  engine::GameObject* first = engine::GameObject::Find(path.substr(0, slash));
  if (!first) return nullptr;
  engine::GameObject* g = first->FindChild(path.substr(slash + 1));
  // FindChild can return a hidden object, so this check is what limits the result to shown ones;
  // FindEvenHidden does without it.
  return g && g->activeInHierarchy() ? g : nullptr;
}

engine::GameObject* FindEvenHidden(std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return engine::GameObject::Find(path);
  engine::GameObject* first = engine::GameObject::Find(path.substr(0, slash));
  return first ? first->FindChild(path.substr(slash + 1)) : nullptr;
}

}  // namespace bramblet
