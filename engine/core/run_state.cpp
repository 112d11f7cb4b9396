#include "engine/core/run_state.h"

#include <cstdlib>
#include <cstdio>

namespace engine {
namespace {

const bool kRegistered = [] {
  RegisterEngineSystem({"RunStates", 0, [](Engine&) { return std::make_unique<RunStates>(); }});
  return true;
}();

}  // namespace

RunStates& CurrentRunStates() {
  Engine* engine = Engine::CurrentOrNull();
  RunStates* states = engine ? engine->GetSystem<RunStates>() : nullptr;
  if (!states) {
    // Game state read outside a run is a programming fault, not something to paper over.
    std::fputs("run state used without a running engine\n", stderr);
    std::abort();
  }
  return *states;
}

}  // namespace engine
