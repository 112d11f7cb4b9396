#pragma once
// GameData: the car wash's lasting progress: the star total, the stars of the last wash, the
// tutorial flag and the 22 vehicles with their unlocked state, plus the per-run choices the
// garage and the wash share (the chosen vehicle, the help hand's flags). One lives per run, owned
// by the Shop service (GameData::Current()); tests may make their own.
//
// Stored keys: "Data1" (the star total in a scrambled text form), "Data2" (the codes of the
// vehicles unlocked regardless of stars, no separator), "TUTORIAL" (1 once the first wash ended).
// Every change of a stored value is written to disk at once (the settings store saves
// crash-safe), so an award survives the app being killed right after it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/tutorial_flags.h"
#include "kit/vehicle_data.h"

namespace bramblet {

class GameData {
 public:
  // The star offset added before scrambling, and the ceiling of the star total (far above what
  // any child earns; keeps total + offset inside 32 bits).
  static constexpr int kStarOffset = 4817;
  static constexpr int kMaxStars = 1'000'000'000;

  int TotalStars = 0;             // every star ever earned; never decreases
  int CollectedStars = 0;         // stars of the last finished wash; not stored
  std::string UnlockedVehicles;   // codes, no separator ("Data2")
  int TutorialShown = 0;          // 1 once the first wash was finished or left ("TUTORIAL")
  std::vector<VehicleData> VehicleDataList;

  // The vehicle the garage chose, counted from 1 (the wash uses index ActiveItemNo - 1).
  int ActiveItemNo = 1;
  TutorialFlags tutorial;

  // Loads once per run: the tutorial flag, the stars, the list, the unlocked codes and flags.
  // A second call changes nothing.
  void Init();
  // TotalStars = the decoded "Data1"; a text that does not decode to a count in 0 … kMaxStars
  // gives 0 stars and the log line "Data1 is damaged: 0 stars".
  void GetStarsFromPP();
  // Stores the scrambled TotalStars under "Data1", saves, and recomputes the unlocked flags.
  void SetStarsToPP();
  // The same without saving: for a caller that writes more keys and saves them together.
  void WriteStars();
  // unlocked = code listed in UnlockedVehicles, or price at most TotalStars.
  void SetUnlocekedVehicles();
  // Lists the vehicle's code (stored under "Data2" and saved) unless it is listed already; then
  // recomputes the flags. An index outside the list does nothing.
  void UnlockVehicle(int vehicleNo);
  // TutorialShown = 1, stored and saved (only written when it changes).
  void TutorialOver();
  // Adds to TotalStars, clamped to 0 … kMaxStars; does not store (callers follow with SetStarsToPP).
  void AddStars(int stars);

  void IncrementScrollCarCount();  // logs "IncrementScrollCarCount"
  void IncrementCarCompletedCount() {}
  void IncrementHomeButtonClickedCount() {}

  // The codes of vehicles 0, 1 and 2, the default of "Data2".
  std::string DefaultUnlockedCodes() const;

  // The scrambled form of a star total, and its reverse (nullopt when the text is not one).
  static std::string EncodeStars(int stars);
  static std::optional<int> DecodeStars(std::string_view text);

  // The run's data: that of the Shop service; null when no Shop exists.
  static GameData* Current();
};

}  // namespace bramblet
