/*
 * Routes static settings calls to whichever store is published in one atomic pointer. The getters,
 * setters, deletes and Save fetch it through Target, which loads it once per call, so the null
 * check and the forwarded call see the same store.
 */
#include "engine/store/settings.h"

#include <atomic>

#include "engine/log/log.h"

namespace engine {
namespace {

// Not owned, and atomic for the pointer alone: calls on the store itself take no lock.
std::atomic<SettingsStore*> gCurrent{nullptr};
std::atomic<bool> gWarned{false};

// The current store, or null after logging the missing-store warning once.
SettingsStore* Target(std::string_view call) {
  SettingsStore* s = gCurrent.load(std::memory_order_acquire);
  // exchange tests and sets in one step, so of several threads arriving here only one logs; with a
  // store set, the flag is not touched.
  if (!s && !gWarned.exchange(true))
    Log::Warning("settings: ", call, " called with no settings store set; settings calls do nothing");
  return s;
}

}  // namespace

void Settings::SetCurrent(SettingsStore* store) {
  gCurrent.store(store, std::memory_order_release);
  // Rearms the warning even when the store is null, so the next call without a store logs again.
  gWarned.store(false);
}

SettingsStore* Settings::Current() { return gCurrent.load(std::memory_order_acquire); }

int Settings::GetInt(std::string_view key, int def) {
  SettingsStore* s = Target("GetInt");
  return s ? s->GetInt(key, def) : def;
}

float Settings::GetFloat(std::string_view key, float def) {
  SettingsStore* s = Target("GetFloat");
  return s ? s->GetFloat(key, def) : def;
}

std::string Settings::GetString(std::string_view key, std::string def) {
  SettingsStore* s = Target("GetString");
  return s ? s->GetString(key, std::move(def)) : def;
}

void Settings::SetInt(std::string_view key, int value) {
  if (SettingsStore* s = Target("SetInt")) s->SetInt(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
  if (SettingsStore* s = Target("SetFloat")) s->SetFloat(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
  if (SettingsStore* s = Target("SetString")) s->SetString(key, value);
}

bool Settings::HasKey(std::string_view key) {
  SettingsStore* s = Target("HasKey");
  return s && s->HasKey(key);
}

void Settings::DeleteKey(std::string_view key) {
  if (SettingsStore* s = Target("DeleteKey")) s->DeleteKey(key);
}

void Settings::DeleteAll() {
  if (SettingsStore* s = Target("DeleteAll")) s->DeleteAll();
}

int Settings::DeleteKeysWithPrefix(std::string_view prefix) {
  SettingsStore* s = Target("DeleteKeysWithPrefix");
  if (!s) return 0;
  int n = s->DeleteKeysWithPrefix(prefix);
  // Unlike the other changing calls here, this one requests the save itself, and only when keys
  // went: an empty prefix removes 0 and requests none.
  if (n > 0) s->RequestSave();
  return n;
}

bool Settings::Save() {
  SettingsStore* s = Target("Save");
  return s && s->RequestSave();
}

}  // namespace engine
