#pragma once
// Holds lifecycle callbacks (Awake, OnEnable) while a tree is being built or copied; the engine's
// own source files share it (not for game code).

namespace engine {

struct LifecycleHold {
  explicit LifecycleHold(int& counter) : c(counter) { ++c; }
  ~LifecycleHold() { --c; }
  LifecycleHold(const LifecycleHold&) = delete;
  LifecycleHold& operator=(const LifecycleHold&) = delete;
  int& c;
};

}  // namespace engine
