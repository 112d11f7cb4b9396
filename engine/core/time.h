#pragma once
// Game time, read by game code as Time::deltaTime and so on. The engine writes these once at
// the start of each frame from the clock it is given: the real clock in a window, an injected
// clock (exact steps) in tests and headless runs. All values are seconds.

#include <cstdint>

namespace engine {

struct Time {
  static inline float deltaTime = 0;            // scaled duration of this frame
  static inline float unscaledDeltaTime = 0;
  static inline float smoothDeltaTime = 0;      // deltaTime smoothed over recent frames
  static inline double time = 0;                // scaled time since start, at this frame
  static inline double unscaledTime = 0;
  static inline double realtimeSinceStartup = 0;
  static inline float timeScale = 1;            // 0 pauses scaled time; fixed steps stop
  static inline float fixedDeltaTime = 0.02f;
  static inline double fixedTime = 0;           // scaled time of the current fixed step
  static inline bool inFixedTimeStep = false;   // deltaTime reads fixedDeltaTime meanwhile
  static inline std::uint64_t frameCount = 0;
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is clipped to this

  static void Reset();
};

}  // namespace engine
