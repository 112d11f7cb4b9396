#pragma once
// VehicleData: one vehicle of the garage and the car wash, and the fixed list of all 22.

#include <string>
#include <vector>

namespace bramblet {

struct VehicleData {
  VehicleData(std::string name, int stars, std::string code);

  std::string name;       // shown in the garage, upper case
  int stars = 0;          // star total at which the vehicle unlocks
  bool unlocked = false;  // derived from the stars and the unlocked codes; never stored
  std::string code;       // two characters, unique; listed in the unlocked codes
};

// The 22 vehicles in their fixed order (index = position; the garage counts from 1). Every code
// is a lower-case letter followed by "x", so a code can never be found across the joint of two
// neighbouring codes in the unlocked list.
std::vector<VehicleData> MakeVehicleList();

inline constexpr int kVehicleCount = 22;

}  // namespace bramblet
