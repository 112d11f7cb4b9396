// The settings store and every stored game state read from it. The input is a settings.json;
// the store opens it, and then:
//   - what the store kept survives a save and a fresh open unchanged (type and value, floats to
//     the bit, NaN as NaN);
//   - the paint histories load with their pointers inside -1 .. size - 1 (an empty list: -1 or 0)
//     and no more elements than the stored size;
//   - the car wash's star total loads inside 0 .. kMaxStars and reads back the same after it is
//     stored again;
//   - the tracing book's stars are 0 .. 3 and its stroke colours lie in 0 .. 1.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "games/colouring/data_manager.h"
#include "games/colouring/shapes_manager.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/shapes_manager.h"
#include "kit/game_data.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

using engine::SettingsStore;

bool SameValue(const SettingsStore& a, const SettingsStore& b, const std::string& key) {
  if (a.TypeOf(key) != b.TypeOf(key)) return false;
  switch (a.TypeOf(key)) {
    case SettingsStore::Type::Int: return a.GetInt(key) == b.GetInt(key);
    case SettingsStore::Type::Float: {
      const float x = a.GetFloat(key), y = b.GetFloat(key);
      return std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
    }
    case SettingsStore::Type::String: return a.GetString(key) == b.GetString(key);
    case SettingsStore::Type::None: return true;
  }
  return false;
}

// The keys the input names, wherever its sections put them (the store decides what it keeps).
std::set<std::string> KeysNamed(const std::string& text) {
  std::set<std::string> keys;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return keys;
  for (auto& [section, entries] : doc.items())
    if (entries.is_object())
      for (auto& [key, value] : entries.items()) keys.insert(key);
  return keys;
}

void CheckRoundTrip(SettingsStore& store, const std::set<std::string>& keys, const std::filesystem::path& file) {
  store.SetInt("fuzz-written", 1);  // forces a write of everything the store holds
  if (!store.Save()) fuzz::Fail("the store could not save");
  SettingsStore again;
  if (!again.Open(file)) fuzz::Fail("the store's own file does not open cleanly");
  if (again.Size() != store.Size()) fuzz::Fail("a reopened store holds another number of keys");
  for (const std::string& key : keys)
    if (!SameValue(store, again, key)) fuzz::Fail("key '" + key + "' changed across a save and an open");
}

void CheckPaintHistories() {
  Tintwell::ShapesManager manager;
  manager.albums.resize(2);
  for (auto& album : manager.albums) album.shapes.resize(3);
  Tintwell::DataManager::LoadHistory(&manager);
  for (int a = 0; a < static_cast<int>(manager.albums.size()); ++a)
    for (int s = 0; s < static_cast<int>(manager.albums[a].shapes.size()); ++s) {
      const auto& h = manager.albums[a].shapes[s].history;
      const int n = static_cast<int>(h.elements.size());
      const bool inside = n > 0 ? h.pointer >= -1 && h.pointer < n : h.pointer == -1 || h.pointer == 0;
      const int stored = engine::Settings::GetInt(Tintwell::DataManager::ShapePrefix(a, s) + "-HistorySize", 0);
      if (n > std::max(stored, 0)) fuzz::Fail("a paint history longer than its stored size");
      if (!inside) fuzz::Fail("a paint history pointer " + std::to_string(h.pointer) + " outside its " + std::to_string(n) + " elements");
    }
}

void CheckCarWash() {
  bramblet::GameData data;
  data.Init();
  if (data.TotalStars < 0 || data.TotalStars > bramblet::GameData::kMaxStars)
    fuzz::Fail("car wash stars " + std::to_string(data.TotalStars));
  data.AddStars(7);
  data.SetStarsToPP();
  bramblet::GameData again;
  again.Init();
  if (again.TotalStars != data.TotalStars) fuzz::Fail("car wash stars do not read back after a store");
}

void CheckTracing() {
  Letterwood::ShapesManager manager;
  manager.shapePrefix = "Uppercase";
  manager.shapes.resize(4);
  for (int id = 1; id <= manager.Count(); ++id) {
    const int stars = Letterwood::DataManager::GetShapeStars(manager, id);
    if (stars < 0 || stars > 3) fuzz::Fail("tracing stars " + std::to_string(stars));
    (void)Letterwood::DataManager::IsShapeLocked(manager, id);
    for (int from = 0; from < 3; ++from) {
      const engine::Color c = Letterwood::DataManager::GetShapePathColor(manager, id, 0, from, from + 1);
      for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) fuzz::Fail("a tracing stroke colour outside 0 .. 1");
    }
  }
  const int total = Letterwood::DataManager::GetCollectedStars(manager);
  if (total < 0 || total > 3 * manager.Count()) fuzz::Fail("tracing collected stars " + std::to_string(total));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& world = fuzz::World();
  const std::filesystem::path folder = world.dir() / "fuzz-store";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "settings.json";
  const std::string text = fuzz::Text(data, size);
  std::ofstream(file, std::ios::binary) << text;

  SettingsStore store;
  store.Open(file);
  engine::SettingsStore* previous = engine::Settings::Current();
  engine::Settings::SetCurrent(&store);
  CheckPaintHistories();
  CheckTracing();
  CheckCarWash();
  CheckRoundTrip(store, KeysNamed(text), file);
  engine::Settings::SetCurrent(previous);
  fuzz::EndInput();
  return 0;
}
