#pragma once
// Tintwell.Logo: the colouring book's start-up step. When it starts it logs the time; after
// sleepTime seconds it puts a fresh shared configuration with the channel "huawei" in place
// and loads nextSceneName (nothing when it is empty).

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Tintwell {

class Logo : public engine::Component {
 public:
  float sleepTime = 0.1f;  // seconds of game time
  std::string nextSceneName;

  void Start() override;
  // Waits sleepTime, replaces the configuration, loads the next scene.
  engine::Routine LoadNextScene();
};

}  // namespace Tintwell
