#include "kit/tessera_config.h"

namespace Tessera {

Config& Config::sharedConfig() {
  static Config config;
  return config;
}

void Config::Reset() { sharedConfig() = Config{}; }

}  // namespace Tessera
