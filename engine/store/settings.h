#pragma once
// The process-wide settings facade for game code: `Settings::GetInt("SoundOn", 1)`.
// Every call forwards to the store made current with SetCurrent (the app sets it at start-up;
// tests set their own). With no current store, reads return the default and writes do nothing;
// a warning is logged once for each stretch of time without a store, not on every call.

#include <string>
#include <string_view>

#include "engine/store/settings_store.h"

namespace engine {

class Settings {
 public:
  // Makes this store the target of every later call (null: none). The caller keeps ownership
  // and clears it (SetCurrent(nullptr)) before the store is destroyed.
  static void SetCurrent(SettingsStore* store);
  static SettingsStore* Current();

  // See SettingsStore for what each call does.
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string def = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Removes every key starting with the prefix, then asks for one save (a reset of a game's progress).
  static int DeleteKeysWithPrefix(std::string_view prefix);
  // Asks the current store to save (at once, or batched when it has a save delay: see
  // SettingsStore::SetSaveDelay); false when there is none or the last save failed.
  static bool Save();
};

}  // namespace engine
