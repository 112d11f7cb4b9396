/*
 * Puts the shared time values back to their starting state: clocks at zero, scale at normal speed.
 */
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
  time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
  timeScale = 1;
  fixedDeltaTime = 0.02f;
  inFixedTimeStep = false;
  frameCount = 0;
  maximumDeltaTime = 1.0f / 3.0f;
}

}  // namespace engine
