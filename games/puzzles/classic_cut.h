#pragma once
// The classic puzzle's cut: a level's picture and its mask (one flat colour per piece, white
// outside the pieces) become the grey board with the piece borders drawn in and one picture
// per piece. Coordinates are pixels with the origin at the bottom-left corner and y up, the
// way the pieces are placed over the board.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace Tessera {

struct Rgb8 {
  std::uint8_t r, g, b;
};

// The sixteen cutting colours in the order pieces are numbered.
extern const std::array<Rgb8, 16> kValidColorList;

// The piece count a mask's name stands for: "Mask1" 4, "Mask2" 6, "Mask3" 9, any other 16.
int PieceCountForMask(std::string_view maskName);

struct CutPiece {
  int minX = 0, minY = 0;     // bottom-left corner of the piece's box in the picture
  engine::Bitmap pixels;      // width x height of the box; clear outside the piece
};

struct ClassicCut {
  engine::Bitmap board;          // the picture's size: grey pieces with borders, colour elsewhere
  std::vector<CutPiece> pieces;  // one per colour present in the mask, in colour order
  std::vector<int> colourIndex;  // which cutting colour each piece is
};

// Cuts `picture` by `mask` into `pieceCount` pieces (1..16, the first colours of the list).
// Refuses (false, a reason in *error) pictures and masks that are empty or of different sizes.
// A colour absent from the mask gives no piece (the other pieces keep their colour order).
// Border pixels compare with their right and upper neighbours inside the picture only.
bool CutClassic(const engine::Bitmap& picture, const engine::Bitmap& mask, int pieceCount, ClassicCut& out,
                std::string* error = nullptr);

}  // namespace Tessera
