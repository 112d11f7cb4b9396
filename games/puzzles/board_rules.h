#pragma once
// The rules of the drag-and-snap boards that do not need a scene: block sizes, the colour-block
// tray's scale table, the snap test and the choice of a free home slot. Kept apart so the
// boards and their tests read the same numbers.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Tessera {

// How many pieces a block reveals: its entry of the block list, never more than the pieces
// left. An entry past the end of the list (a level with more pieces than the list covers)
// counts as 2, the list's usual entry; a level with fewer pieces than the first block finishes
// after those pieces. Returns 0 when nothing is left.
int BlockSize(const std::vector<int>& blocksArray, int block, int piecesLeft);

// The tray scale of a colour-block piece whose sprite is `w` pixels wide (its height when it
// stands turned by 90 degrees), by theme and level. Uniform; 100 is the piece's home size.
float ColorBlockTrayScale(int theme, int level, float w);

// A drop snaps when it is within `tolerance` world units of the home in x and in y separately.
bool WithinSnap(engine::Vector3 at, engine::Vector3 home, float tolerance);

// The home slot a dropped cake piece takes: among the slots whose names end in the same two
// characters as the piece's name, the nearest one within the tolerance whose name is not in
// `taken`. -1 when there is none.
struct SlotCandidate {
  std::string name;
  engine::Vector3 home;
};
int NearestFreeSlot(const std::vector<SlotCandidate>& slots, std::string_view pieceName, engine::Vector3 at,
                    float tolerance, const std::vector<std::string>& taken);

// The last n characters of a name (all of it when shorter).
std::string_view NameEnding(std::string_view name, std::size_t n);

// A level number checked against a theme of `count` levels: outside 1 .. count becomes 1.
int CheckedLevel(int level, int count);

// The next and previous level, wrapping within 1 .. count.
int NextLevel(int level, int count);
int PreviousLevel(int level, int count);

}  // namespace Tessera
