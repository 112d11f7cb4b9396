#include "games/puzzles/classic_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tessera {
namespace {

// A mask from rows of letters, top row first: 'W' white, digits 0-9 and a-f the cutting colours.
engine::Bitmap Mask(const std::vector<std::string>& rows) {
  engine::Bitmap b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const char c = rows[y][x];
      std::uint8_t* p = b.Pixel(x, y);
      p[3] = 255;
      if (c == 'W') {
        p[0] = p[1] = p[2] = 255;
        continue;
      }
      const int l = c <= '9' ? c - '0' : c - 'a' + 10;
      p[0] = kValidColorList[l].r;
      p[1] = kValidColorList[l].g;
      p[2] = kValidColorList[l].b;
    }
  return b;
}

// A picture whose pixel (x, y) (top row first) is (10 x, 10 y, 200, 255).
engine::Bitmap Picture(int w, int h) {
  engine::Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(10 * x);
      p[1] = static_cast<std::uint8_t>(10 * y);
      p[2] = 200;
      p[3] = 255;
    }
  return b;
}

TEST(ClassicCut, PieceCountsComeFromTheMaskName) {
  EXPECT_EQ(PieceCountForMask("Mask1"), 4);
  EXPECT_EQ(PieceCountForMask("Mask2"), 6);
  EXPECT_EQ(PieceCountForMask("Mask3"), 9);
  EXPECT_EQ(PieceCountForMask("Mask4"), 16);
  EXPECT_EQ(PieceCountForMask("mask1"), 16);
}

TEST(ClassicCut, ASixPieceMaskGivesSixPiecesAndLeavesTheSeventhColourGrey) {
  const engine::Bitmap mask = Mask({
      "001122",
      "001122",
      "334455",
      "334466",  // colour 6 is past the six pieces: grey on the board, in no piece
  });
  ClassicCut cut;
  ASSERT_TRUE(CutClassic(Picture(6, 4), mask, 6, cut));
  ASSERT_EQ(cut.pieces.size(), 6u);
  for (int l = 0; l < 6; ++l) EXPECT_EQ(cut.colourIndex[l], l);
  // Piece 5 lost its bottom-right pixel to colour 6: its box is the two pixels above it.
  EXPECT_EQ(cut.pieces[5].minX, 4);
  EXPECT_EQ(cut.pieces[5].minY, 1);  // y up: row 2 from the top of 4 rows
  EXPECT_EQ(cut.pieces[5].pixels.width, 2);
  EXPECT_EQ(cut.pieces[5].pixels.height, 1);
  // The board pixel of colour 6 (x 5, top row 3) is grey: r == g == b.
  const std::uint8_t* g = cut.board.Pixel(5, 3);
  EXPECT_EQ(g[0], g[1]);
  EXPECT_EQ(g[1], g[2]);
  EXPECT_EQ(g[3], 255);
}

TEST(ClassicCut, PiecesCarryThePictureAndTheBoardShowsGreyBordersAndWhiteInColour) {
  const engine::Bitmap mask = Mask({
      "WW00",
      "WW01",
      "2233",
  });
  const engine::Bitmap picture = Picture(4, 3);
  ClassicCut cut;
  ASSERT_TRUE(CutClassic(picture, mask, 4, cut));
  // White: the picture as it is.
  EXPECT_EQ(cut.board.Pixel(0, 0)[0], picture.Pixel(0, 0)[0]);
  EXPECT_EQ(cut.board.Pixel(1, 1)[1], picture.Pixel(1, 1)[1]);
  // Piece 0 covers (2,0), (3,0), (2,1): its box is 2 x 2 at x 2, y 1 (y up); (3,1) is clear.
  const CutPiece& p0 = cut.pieces[0];
  EXPECT_EQ(p0.minX, 2);
  EXPECT_EQ(p0.minY, 1);
  ASSERT_EQ(p0.pixels.width, 2);
  ASSERT_EQ(p0.pixels.height, 2);
  EXPECT_EQ(p0.pixels.Pixel(0, 0)[0], picture.Pixel(2, 0)[0]);  // top-left of the box is picture (2, 0)
  EXPECT_EQ(p0.pixels.Pixel(1, 1)[3], 0);                        // (3, 1) belongs to piece 1
  // Grey inside a piece, lighter on its border: (2, 1) differs from the pixel to its right.
  auto grey = [&](int x, int y) {
    const std::uint8_t* p = picture.Pixel(x, y);
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f * 0.8f + 0.099999994f;
  };
  EXPECT_EQ(cut.board.Pixel(2, 1)[0], static_cast<std::uint8_t>((grey(2, 1) * 0.1f + 0.45f) * 255.0f));
  // The right column has no right neighbour and the top row no upper one: compared inside only.
  EXPECT_EQ(cut.board.Pixel(3, 0)[0], static_cast<std::uint8_t>(grey(3, 0) * 255.0f));
}

TEST(ClassicCut, AbsentColoursGiveNoPieceAndBadSizesAreRefused) {
  const engine::Bitmap mask = Mask({"0022", "0022"});  // colours 1 and 3 are missing
  ClassicCut cut;
  ASSERT_TRUE(CutClassic(Picture(4, 2), mask, 4, cut));
  ASSERT_EQ(cut.pieces.size(), 2u);
  EXPECT_EQ(cut.colourIndex[1], 2);
  for (const CutPiece& p : cut.pieces) EXPECT_GT(p.pixels.width, 0);

  std::string why;
  EXPECT_FALSE(CutClassic(Picture(5, 2), mask, 4, cut, &why));
  EXPECT_NE(why.find("differ in size"), std::string::npos) << why;
  EXPECT_TRUE(cut.pieces.empty());
  EXPECT_FALSE(CutClassic(engine::Bitmap(), mask, 4, cut, &why));
}

}  // namespace
}  // namespace Tessera
