#pragma once
// Letterwood.SceneLoader: every scene change of the tracing book loads in the background and
// waits for the load frame by frame.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Letterwood {

class SceneLoader {
 public:
  // The routine of the load (an empty name loads nothing). Run it on a component of the
  // scene that asks: it ends with that scene.
  static engine::Routine LoadSceneAsync(std::string sceneName);
  // Starts the load on `owner`.
  static void Load(engine::Component* owner, std::string_view sceneName);
};

}  // namespace Letterwood
