/*
 * Holds the one process-wide settings object, created on first use, and builds server addresses
 * and data file paths from its current values.
 */
#include "engine/host/launch_settings.h"

namespace engine {

LaunchSettings& LaunchSettings::Current() {
  static LaunchSettings settings;
  return settings;
}

std::string LaunchSettings::ServerFile(std::string_view relative) {
  std::string base = Current().promotionServer;
  // An empty base gets no slash, so the relative name is then returned unchanged.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(relative);
}

std::filesystem::path LaunchSettings::DataFile(std::string_view name) {
  const std::filesystem::path& folder = Current().dataFolder;
  return folder.empty() ? std::filesystem::path() : folder / name;
}

}  // namespace engine
