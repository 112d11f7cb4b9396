/*
 * Puts an existence check in front of SceneManager::LoadScene, so a mistyped button argument ends
 * in a warning and never reaches the loader.
 */
#include "showcase/scene_switch.h"

#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"

namespace bramblet::gallery {

void SceneSwitch::Load(std::string scene) {
  if (!engine::SceneManager::SceneExists(scene)) {
    engine::Log::Warning("Gallery.SceneSwitch: no scene '", scene, "'");
    return;
  }
  engine::SceneManager::LoadScene(scene);
}

BRAMBLET_REGISTER(SceneSwitch, "Gallery.SceneSwitch", engine::Component) {
  t.Method("Load", &SceneSwitch::Load);
}

}  // namespace bramblet::gallery
