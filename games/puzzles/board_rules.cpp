/*
 * Computes block sizes, tray scales, snap decisions and level steps from the arguments alone, with
 * no scene and no stored state. NearestFreeSlot builds on WithinSnap and NameEnding; the other
 * functions stand by themselves.
 */
#include "games/puzzles/board_rules.h"

#include <algorithm>
#include <cmath>

namespace Tessera {

// With 3 pieces left an entry of 5 gives 3, and an entry of 0 gives 1, so a block reveals at least
// one piece. The early return also keeps the clamp's upper bound from falling below 1.
int BlockSize(const std::vector<int>& blocksArray, int block, int piecesLeft) {
  if (piecesLeft <= 0) return 0;
  const int entry = block >= 0 && block < static_cast<int>(blocksArray.size()) ? blocksArray[block] : 2;
  return std::clamp(entry, 1, piecesLeft);
}

// Theme 2 with w = 450 reads column 3 and gives 80. Theme 1 with w = 150 uses the formula: 42750 /
// 600 = 71.25.
float ColorBlockTrayScale(int theme, int level, float w) {
  const float c = w > 0 ? 42750.0f / (4.0f * w) : 100.0f;
  // Columns: w >= 700, 600..700, 500..600, 400..500, 300 < w < 400, w = 300, 200 < w < 300,
  // 100 < w <= 200, w <= 100. A zero entry keeps c.
  auto column = [w]() {
    if (w >= 700) return 0;
    if (w >= 600) return 1;
    if (w >= 500) return 2;
    if (w >= 400) return 3;
    if (w > 300) return 4;
    // Exactly 300 has a column of its own, as some rows differ there: theme 7 level 4 gives 90
    // just above 300 and 120 at 300.
    if (w == 300) return 5;
    if (w > 200) return 6;
    if (w > 100) return 7;
    return 8;
  }();
  static constexpr float kTheme6Level2[9] = {60, 60, 60, 80, 80, 0, 0, 0, 0};
  static constexpr float kTheme4Levels5And10[9] = {60, 60, 60, 0, 0, 0, 120, 120, 0};
  static constexpr float kTheme7Levels4And7[9] = {70, 70, 70, 70, 90, 120, 120, 120, 0};
  static constexpr float kOtherThemes[9] = {40, 50, 60, 80, 80, 80, 90, 110, 0};
  const float* row = nullptr;
  // The special levels must be tested before the plain theme test, which would otherwise return c
  // for them.
  if (theme == 6 && level == 2) row = kTheme6Level2;
  else if (theme == 4 && (level == 5 || level == 10)) row = kTheme4Levels5And10;
  else if (theme == 7 && (level == 4 || level == 7)) row = kTheme7Levels4And7;
  else if (theme == 1 || theme == 4 || theme == 6 || theme == 7) return c;
  else row = kOtherThemes;
  return row[column] > 0 ? row[column] : c;
}

// The accepted area is a square that includes its edges, and z plays no part.
bool WithinSnap(engine::Vector3 at, engine::Vector3 home, float tolerance) {
  return std::fabs(at.x - home.x) <= tolerance && std::fabs(at.y - home.y) <= tolerance;
}

std::string_view NameEnding(std::string_view name, std::size_t n) {
  return name.size() <= n ? name : name.substr(name.size() - n);
}

int NearestFreeSlot(const std::vector<SlotCandidate>& slots, std::string_view pieceName, engine::Vector3 at,
                    float tolerance, const std::vector<std::string>& taken) {
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    const SlotCandidate& s = slots[i];
    if (NameEnding(s.name, 2) != NameEnding(pieceName, 2)) continue;
    if (!WithinSnap(at, s.home, tolerance)) continue;
    if (std::find(taken.begin(), taken.end(), s.name) != taken.end()) continue;
    const float dx = at.x - s.home.x, dy = at.y - s.home.y;
    const float d = dx * dx + dy * dy;
    // Squared distances order the slots just as real ones do, without a root. On a tie the earlier
    // slot stays, because the comparison is strict.
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int CheckedLevel(int level, int count) { return level >= 1 && level <= count ? level : 1; }

int NextLevel(int level, int count) { return count <= 0 || level >= count ? 1 : level + 1; }

// From level 1 of 20 this wraps to 20; with a count of 0 it gives 1.
int PreviousLevel(int level, int count) { return level <= 1 ? std::max(count, 1) : level - 1; }

}  // namespace Tessera
