/*
 * Hands out the run's one puzzle selection by reference, so writes are shared.
 */
#include "kit/tessera_config.h"

#include "engine/core/run_state.h"

namespace Tessera {

Config& Config::sharedConfig() { return engine::RunState<Config>(); }

}  // namespace Tessera
