/*
 * Loads the car wash's progress from the settings store, changes it in memory and writes it back,
 * deriving the vehicles' unlocked flags on the way. Init must run first, since the flags and
 * UnlockVehicle work on the list it builds. Earning stars takes two steps: AddStars changes the
 * total in memory, then SetStarsToPP stores it, saves and refreshes the flags. The flags
 * themselves are not stored; they follow from the listed codes and the star total, so they are
 * recomputed after either is written.
 */
#include "kit/game_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "engine/log/log.h"
#include "engine/store/settings.h"

namespace bramblet {

namespace {

constexpr const char* kStarsKey = "Data1";
constexpr const char* kUnlockedKey = "Data2";
constexpr const char* kTutorialKey = "TUTORIAL";

// One token per decimal digit: an upper-case letter then a lower-case one. A token never holds a
// digit, and the joint of two neighbours (lower then upper) is never a token, so decoding gives
// back exactly the digits that were encoded.
constexpr std::array<std::string_view, 10> kDigitTokens = {"Rq", "Vo", "Kw", "Ge", "Pz",
                                                           "Ha", "Mu", "Ly", "Bi", "Tc"};

// Continues the search after the inserted text, so a replacement is not scanned again. `from` must
// not be empty: an empty string is found at every position and the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = s.find(from, at)) != std::string::npos) {
    s.replace(at, from.size(), to);
    at += to.size();
  }
}

// A failed save is only logged; the values in memory stay as they are and the caller is not told.
void SaveNow() {
  if (!engine::Settings::Save()) engine::Log::Warning("car wash: the settings could not be saved");
}

}  // namespace

// For example, 0 stars become 4817, which is written as "PzBiVoLy".
std::string GameData::EncodeStars(int stars) {
  // 64-bit so that no stored value can overflow, whatever the caller passes.
  const std::int64_t n = static_cast<std::int64_t>(stars) + kStarOffset;
  std::string s = std::to_string(n);
  for (int d = 0; d <= 9; ++d) ReplaceAll(s, std::string(1, static_cast<char>('0' + d)), kDigitTokens[d]);
  return s;
}

// Plain digits decode too, because they hold no token: "4817" gives 0 stars, while "4816" gives -1
// and is rejected. GetStarsFromPP relies on this for its default text.
std::optional<int> GameData::DecodeStars(std::string_view text) {
  std::string s(text);
  for (int d = 9; d >= 0; --d) ReplaceAll(s, kDigitTokens[d], std::string(1, static_cast<char>('0' + d)));
  if (s.empty() || s.size() > 12) return std::nullopt;
  std::int64_t v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  const std::int64_t stars = v - kStarOffset;
  if (stars < 0 || stars > kMaxStars) return std::nullopt;
  return static_cast<int>(stars);
}

std::string GameData::DefaultUnlockedCodes() const {
  const std::vector<VehicleData> list = MakeVehicleList();
  return list[0].code + list[1].code + list[2].code;
}

void GameData::Init() {
  if (!VehicleDataList.empty()) return;
  // The flags come last because they need the stars, the list and the codes. The filled list marks
  // the data as loaded.
  TutorialShown = engine::Settings::GetInt(kTutorialKey, 0);
  GetStarsFromPP();
  VehicleDataList = MakeVehicleList();
  UnlockedVehicles = engine::Settings::GetString(kUnlockedKey, DefaultUnlockedCodes());
  SetUnlocekedVehicles();
}

void GameData::GetStarsFromPP() {
  const std::string stored = engine::Settings::GetString(kStarsKey, std::to_string(kStarOffset));
  if (std::optional<int> stars = DecodeStars(stored)) {
    TotalStars = *stars;
  } else {
    engine::Log::Warning("Data1 is damaged: 0 stars");
    TotalStars = 0;
  }
}

void GameData::SetStarsToPP() {
  WriteStars();
  SaveNow();
}

void GameData::WriteStars() {
  // TotalStars is a public field, so it is brought into range again before it is encoded.
  TotalStars = std::clamp(TotalStars, 0, kMaxStars);
  engine::Settings::SetString(kStarsKey, EncodeStars(TotalStars));
  SetUnlocekedVehicles();
}

void GameData::SetUnlocekedVehicles() {
  for (VehicleData& v : VehicleDataList)
    v.unlocked = UnlockedVehicles.find(v.code) != std::string::npos || v.stars <= TotalStars;
}

void GameData::UnlockVehicle(int vehicleNo) {
  if (vehicleNo < 0 || vehicleNo >= static_cast<int>(VehicleDataList.size())) return;
  const std::string& code = VehicleDataList[static_cast<std::size_t>(vehicleNo)].code;
  if (UnlockedVehicles.find(code) == std::string::npos) {
    UnlockedVehicles += code;
    engine::Settings::SetString(kUnlockedKey, UnlockedVehicles);
    SaveNow();
  }
  SetUnlocekedVehicles();
}

void GameData::TutorialOver() {
  // The stored value is compared as well, so a store that disagrees with memory is still written.
  const bool changed = TutorialShown != 1 || engine::Settings::GetInt(kTutorialKey, 0) != 1;
  TutorialShown = 1;
  if (!changed) return;
  engine::Settings::SetInt(kTutorialKey, 1);
  SaveNow();
}

void GameData::AddStars(int stars) {
  // Summed in 64 bits: 1,000,000,000 + 2,000,000,000 would overflow an int, but here it clamps to
  // kMaxStars.
  const std::int64_t total = static_cast<std::int64_t>(TotalStars) + stars;
  TotalStars = static_cast<int>(std::clamp<std::int64_t>(total, 0, kMaxStars));
}

void GameData::IncrementScrollCarCount() { engine::Log::Info("IncrementScrollCarCount"); }

}  // namespace bramblet
