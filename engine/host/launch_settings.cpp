#include "engine/host/launch_settings.h"

namespace engine {

LaunchSettings& LaunchSettings::Current() {
  static LaunchSettings settings;
  return settings;
}

std::string LaunchSettings::ServerFile(std::string_view relative) {
  std::string base = Current().promotionServer;
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(relative);
}

}  // namespace engine
