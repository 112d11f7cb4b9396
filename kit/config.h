#pragma once
// Config: the app's shared configuration record, one per run, reached as Config::sharedConfig().
// It is made on first use with only the promotion base address set; a start-up step may swap in
// a fresh record (Replace). Fields:
//   Channel   the channel name the kids menu shows in its version label; unset (nullopt) until
//             a start-up step sets it, and then the label shows only "_" and the version
//   Host      base address of the kids menu's promotion files; file names are appended
//             directly, so it always ends in '/' (default: the promotion server's "pushGame/")
//   Rated     over the settings key "Rated" (int 0/1)

#include <optional>
#include <string>

namespace bramblet {

class Config {
 public:
  Config();

  bool isPromote = false;  // kept for the record; nothing reads it
  std::optional<std::string> Channel;
  std::string Host;
  bool rated = false;

  // Whether the stored "Rated" is non-zero. When the key is missing it stores 0 first.
  bool Rated() const;
  // Stores "Rated" as 1 or 0.
  void SetRated(bool value);

  // The record of this run (engine/core/run_state.h), made on first use.
  static Config& sharedConfig();
  // Replaces the record with `fresh` (references taken earlier see the new values).
  static void Replace(Config fresh);

  // The default of Host: the promotion server's "pushGame/" folder, ending in '/'.
  static std::string DefaultHost();
};

// The app's version string as built ("0.1.0").
const char* AppVersion();

// Stores the local date and time of the first run under "DayAction" when the key is missing.
// The text is the C library's default date and time format ("12/23/24 06:15:00").
void RecordFirstRunDate();

}  // namespace bramblet
