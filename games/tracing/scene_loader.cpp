/*
 * Runs a background scene load as a coroutine on a component the caller supplies; a missing owner
 * or empty name starts nothing.
 */
#include "games/tracing/scene_loader.h"

#include <memory>

#include "engine/core/scene_manager.h"

namespace Letterwood {

engine::Routine SceneLoader::LoadSceneAsync(std::string sceneName) {
  if (sceneName.empty()) co_return;
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
  // A null operation counts as done, so the wait ends at once.
  auto done = [load] { return !load || load->isDone(); };
  co_await engine::WaitUntil{done};
}

void SceneLoader::Load(engine::Component* owner, std::string_view sceneName) {
  if (owner && !sceneName.empty()) owner->StartCoroutine(LoadSceneAsync(std::string(sceneName)));
}

}  // namespace Letterwood
