/*
 * Builds the vehicle list from a constant table, pairing each row's name and star total with a
 * code made from its position.
 */
#include "kit/vehicle_data.h"

#include <utility>

namespace bramblet {

VehicleData::VehicleData(std::string name_, int stars_, std::string code_)
    : name(std::move(name_)), stars(stars_), code(std::move(code_)) {}

std::vector<VehicleData> MakeVehicleList() {
  struct Row {
    const char* name;
    int stars;
  };
  // Codes follow row position, so inserting or moving a row changes the code of each vehicle it
  // shifts.
  static constexpr Row kRows[kVehicleCount] = {
      {"BEATLE", 0},           {"POLICE CAR", 0},     {"TRACTOR", 0},       {"FIRE TRUCK", 60},
      {"JEEP", 90},            {"FAMILY VAN", 120},   {"BULLDOZER", 180},   {"SPORTS CAR", 240},
      {"SAND TRUCK", 330},     {"ICECREAM TRUCK", 420}, {"CRANE TRUCK", 540}, {"CABLE TRACK", 660},
      {"SCHOOL BUS", 810},     {"CIRCUS CAR", 960},   {"FORMULA 1", 1140},  {"TANK", 1320},
      {"MONSTER TRUCK", 1530}, {"PRESIDENT CAR", 1740}, {"AMBULANCE", 1980}, {"MILK TRUCK ??", 2220},
      {"BIPLANE", 2490},       {"UFO", 2760},
  };
  std::vector<VehicleData> list;
  list.reserve(kVehicleCount);
  for (int i = 0; i < kVehicleCount; ++i) {
    // Braces give two characters, "ax" for row 0 up to "vx" for row 21; parentheses would take the
    // letter as a repeat count.
    std::string code{static_cast<char>('a' + i), 'x'};
    list.emplace_back(kRows[i].name, kRows[i].stars, std::move(code));
  }
  return list;
}

}  // namespace bramblet
