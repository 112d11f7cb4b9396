/*
 * Turns a level's picture and its colour mask into a grey board and one small bitmap per piece.
 * CutClassic walks the mask twice: the first pass finds the box around each cutting colour, the
 * second shades the board and copies picture pixels into the boxes. Both passes ask ColourOf with
 * the same piece count, so a pixel handed to a piece in the second pass was already counted in
 * that piece's box.
 */
#include "games/puzzles/classic_cut.h"

#include <algorithm>

namespace Tessera {

// ColourOf matches these values exactly and returns the position in the list, so changing a value
// or the order changes which mask areas become which piece. White is not in the list.
const std::array<Rgb8, 16> kValidColorList = {{{255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},
                                               {255, 0, 255},   {0, 255, 255},   {128, 0, 128},   {128, 128, 128},
                                               {0, 128, 0},     {128, 0, 0},     {128, 255, 0},   {255, 255, 128},
                                               {255, 128, 0},   {128, 255, 128}, {128, 0, 255},   {128, 128, 0}}};

// The match is on the whole name, so a path such as "x/Mask1" would give 16; callers strip the
// folders first.
int PieceCountForMask(std::string_view maskName) {
  if (maskName == "Mask1") return 4;
  if (maskName == "Mask2") return 6;
  if (maskName == "Mask3") return 9;
  return 16;
}

namespace {

// Bitmaps keep row 0 at the top; the cut speaks of y up from the bottom row.
inline const std::uint8_t* At(const engine::Bitmap& b, int x, int y) { return b.Pixel(x, b.height - 1 - y); }
inline std::uint8_t* At(engine::Bitmap& b, int x, int y) { return b.Pixel(x, b.height - 1 - y); }

inline bool SameRgba(const std::uint8_t* a, const std::uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// Returns -1 for white, for a pixel that is not fully opaque, for a blended shade and for a colour
// past the piece count: with 4 pieces, {255, 0, 255} at index 4 belongs to no piece.
inline int ColourOf(const std::uint8_t* m, int pieceCount) {
  if (m[3] != 255) return -1;
  for (int l = 0; l < pieceCount; ++l) {
    const Rgb8& c = kValidColorList[l];
    if (m[0] == c.r && m[1] == c.g && m[2] == c.b) return l;
  }
  return -1;
}

// The cast drops the fraction: 0.5 gives 127, not 128.
inline std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

}  // namespace

bool CutClassic(const engine::Bitmap& picture, const engine::Bitmap& mask, int pieceCount, ClassicCut& out,
                std::string* error) {
  out = {};
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (picture.Empty() || mask.Empty()) return fail("the picture or the mask is empty");
  if (picture.width != mask.width || picture.height != mask.height)
    return fail("picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + " and mask " +
                std::to_string(mask.width) + "x" + std::to_string(mask.height) + " differ in size");
  // The count bounds the index into kValidColorList, so it must not pass the list's size.
  pieceCount = std::clamp(pieceCount, 1, static_cast<int>(kValidColorList.size()));
  const int w = mask.width, h = mask.height;

  struct Box {
    int minX, minY, maxX, maxY;
  };
  // Each box starts inside out, so the first pixel found sets both corners.
  std::vector<Box> boxes(pieceCount, Box{w, h, 0, 0});
  std::vector<bool> present(pieceCount, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int l = ColourOf(At(mask, x, y), pieceCount);
      if (l < 0) continue;
      Box& b = boxes[l];
      present[l] = true;
      b.minX = std::min(b.minX, x);
      b.maxX = std::max(b.maxX, x);
      b.minY = std::min(b.minY, y);
      b.maxY = std::max(b.maxY, y);
    }

  // Maps a colour to its place in out.pieces, since absent colours are skipped: with only colours
  // 0 and 2 present the slots are 0, -1, 1.
  std::vector<int> slot(pieceCount, -1);
  for (int l = 0; l < pieceCount; ++l) {
    if (!present[l]) continue;
    slot[l] = static_cast<int>(out.pieces.size());
    CutPiece p;
    p.minX = boxes[l].minX;
    p.minY = boxes[l].minY;
    // Both corners are inside the box, hence the + 1: columns 10 to 14 are 5 wide.
    p.pixels = engine::Bitmap(boxes[l].maxX - boxes[l].minX + 1, boxes[l].maxY - boxes[l].minY + 1);
    out.pieces.push_back(std::move(p));
    out.colourIndex.push_back(l);
  }

  out.board = engine::Bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* m = At(mask, x, y);
      const std::uint8_t* p = At(picture, x, y);
      std::uint8_t* d = At(out.board, x, y);
      const bool white = m[0] == 255 && m[1] == 255 && m[2] == 255;
      if (white) {
        std::copy(p, p + 4, d);
      } else {
        // Weighted grey squeezed into about 0.1 to 0.9; a border pixel is squeezed again, to about
        // 0.46 to 0.54, so borders stay mid-grey over dark and bright pictures alike.
        const float g = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f * 0.8f + 0.099999994f;
        const bool border = (x + 1 < w && !SameRgba(m, At(mask, x + 1, y))) || (y + 1 < h && !SameRgba(m, At(mask, x, y + 1)));
        const std::uint8_t v = Byte(border ? g * 0.1f + 0.45f : g);
        d[0] = d[1] = d[2] = v;
        d[3] = 255;
      }
      const int l = ColourOf(m, pieceCount);
      if (l >= 0) {
        // The slot cannot be -1 here, because the first pass marked this colour as present.
        CutPiece& piece = out.pieces[slot[l]];
        std::copy(p, p + 4, At(piece.pixels, x - piece.minX, y - piece.minY));
      }
    }
  return true;
}

}  // namespace Tessera
