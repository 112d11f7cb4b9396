#pragma once
// State that lasts one run: the engine of the run holds one object of each state type, made with
// the type's defaults on first use and destroyed with the engine. So a restarted program and
// every test world (a fresh engine) start clean, and nothing resets game state by hand.
//
//   struct Switches { bool on = true; };
//   Switches& s = engine::RunState<Switches>();
//
// Game code keeps what must outlive a scene here (or in a service reached through Singleton<T>,
// engine/core/singleton.h), never in a mutable static. A lookup is a hash of the type and allocates nothing after the
// first use. Main thread only, like the rest of game code.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class RunStates : public EngineSystem {
 public:
  template <class T> T& Get() {
    std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

// The running engine's holder (every engine makes one).
RunStates& CurrentRunStates();

template <class T> T& RunState() { return CurrentRunStates().Get<T>(); }

// A handle to "the" object of a kind for this run (the page on screen, the running board), in
// place of a static `instance` handle: `static Handle<Page>& instance() { return RunInstance<Page>(); }`.
template <class T> struct RunInstanceSlot {
  Handle<T> handle;
};
template <class T> Handle<T>& RunInstance() { return RunState<RunInstanceSlot<T>>().handle; }

}  // namespace engine
