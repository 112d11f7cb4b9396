/*
 * Keeps one configuration record per run and reads or writes a few stored settings beside it.
 */
#include "kit/config.h"

#include <ctime>

#include "engine/core/run_state.h"
#include "engine/host/launch_settings.h"
#include "engine/store/settings.h"

#ifndef BRAMBLET_APP_VERSION
#define BRAMBLET_APP_VERSION "0.0.0"
#endif

namespace bramblet {

namespace {
constexpr const char* kRatedKey = "Rated";
constexpr const char* kDayActionKey = "DayAction";
}  // namespace

Config::Config() : Host(DefaultHost()) {}

std::string Config::DefaultHost() { return engine::LaunchSettings::ServerFile("pushGame/"); }

// Goes to the settings on each call; the record's own rated field takes no part.
bool Config::Rated() const {
  if (!engine::Settings::HasKey(kRatedKey)) {
    engine::Settings::SetInt(kRatedKey, 0);
    return false;
  }
  return engine::Settings::GetInt(kRatedKey, 0) != 0;
}

void Config::SetRated(bool value) { engine::Settings::SetInt(kRatedKey, value ? 1 : 0); }

Config& Config::sharedConfig() { return engine::RunState<Config>(); }

void Config::Replace(Config fresh) { sharedConfig() = std::move(fresh); }

const char* AppVersion() { return BRAMBLET_APP_VERSION; }

void RecordFirstRunDate() {
  // The key's presence marks the first run as recorded, so later runs leave the date untouched.
  if (engine::Settings::HasKey(kDayActionKey)) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // strftime returns the length written, or 0 if the text doesn't fit, so the string is built from
  // exactly that many characters.
  std::size_t n = std::strftime(text, sizeof text, "%x %X", &local);
  engine::Settings::SetString(kDayActionKey, std::string(text, n));
}

}  // namespace bramblet
