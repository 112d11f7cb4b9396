// The scan-line fill on small pictures: exact 4-neighbour regions, edges without wrapping,
// corner contacts, seeds that are not of the old colour, and agreement with a plain
// breadth-first fill on random pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "games/colouring/flood_fill.h"
#include "tests/games/colouring/fill_fixture.h"

namespace Tintwell::test {
namespace {

struct FillCase {
  const char* what;
  std::vector<std::string> before;
  int x, y;
  std::vector<std::string> after;  // white filled with red from (x, y)
};

class ScanlineFillCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(ScanlineFillCases, FillsExactlyTheRegion) {
  const FillCase& c = GetParam();
  engine::Bitmap b = Picture(c.before);
  std::vector<FillSeed> queue;
  ScanlineFill(b, c.x, c.y, kRed, kWhite, queue);
  EXPECT_EQ(Rows(b), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ScanlineFillCases,
    ::testing::Values(
        FillCase{"a region on the right edge does not run on into the next row",
                 {"##..", "..##"}, 2, 0, {"##rr", "..##"}},
        FillCase{"a region on the left edge does not run back into the previous row",
                 {"##..", "..##"}, 0, 1, {"##..", "rr##"}},
        FillCase{"regions touching only at a corner stay apart",
                 {".#.", "#.#", ".#."}, 1, 1, {".#.", "#r#", ".#."}},
        FillCase{"a region touching all four edges fills up to each",
                 {"....", ".##.", "...."}, 3, 2, {"rrrr", "r##r", "rrrr"}},
        FillCase{"a U shape is followed up and down both arms",
                 {".#.#.", ".#.#.", ".....", "#####"}, 4, 0, {"r#r#r", "r#r#r", "rrrrr", "#####"}},
        FillCase{"a spiral is followed to its centre",
                 {".......", "######.", ".....#.", ".###.#.", ".#...#.", ".#####.", "......."},
                 0, 0,
                 {"rrrrrrr", "######r", "rrrrr#r", "r###r#r", "r#rrr#r", "r#####r", "rrrrrrr"}},
        FillCase{"a seed on an outline starts at the pixel on its right, which is white",
                 {"#..", "#.#"}, 0, 0, {"#rr", "#r#"}},
        FillCase{"a seed on an outline with an outline on its right changes nothing",
                 {"##.", "..."}, 0, 0, {"##.", "..."}},
        FillCase{"a seed on the last column that is not white changes nothing",
                 {"..#", "..."}, 2, 0, {"..#", "..."}},
        FillCase{"x = -1 (a click just left of the picture truncating to -1) starts at column 0",
                 {"..#", "#.."}, -1, 0, {"rr#", "#rr"}},
        FillCase{"seeds outside the picture change nothing", {"..", ".."}, 2, 0, {"..", ".."}},
        FillCase{"a seed left of column -1 changes nothing", {"..", ".."}, -2, 0, {"..", ".."}},
        FillCase{"a seed row below the picture changes nothing", {"..", ".."}, 0, 2, {"..", ".."}},
        FillCase{"a seed row above the picture changes nothing", {"..", ".."}, 0, -1, {"..", ".."}}));

TEST(ScanlineFill, ABorderIsAnyPixelDifferingInOneByte) {
  engine::Bitmap b = Picture({"...."});
  b.Pixel(2, 0)[3] = 254;  // alpha one step off white
  std::vector<FillSeed> queue;
  const FillBounds changed = ScanlineFill(b, 0, 0, kRed, kWhite, queue);
  EXPECT_EQ(Rows(b), std::vector<std::string>{"rr?."});
  EXPECT_EQ(changed.x0, 0);
  EXPECT_EQ(changed.x1, 2);
  EXPECT_EQ(changed.y0, 0);
  EXPECT_EQ(changed.y1, 1);
}

// A plain breadth-first 4-neighbour fill, written for clarity rather than speed.
void ReferenceFill(engine::Bitmap& b, int x0, int y0, Color32 newColor, Color32 oldColor) {
  auto is = [&](int x, int y, Color32 c) {
    const std::uint8_t* p = b.Pixel(x, y);
    return p[0] == c.r && p[1] == c.g && p[2] == c.b && p[3] == c.a;
  };
  std::queue<std::pair<int, int>> q;
  if (is(x0, y0, oldColor)) q.push({x0, y0});
  while (!q.empty()) {
    auto [x, y] = q.front();
    q.pop();
    if (x < 0 || y < 0 || x >= b.width || y >= b.height || !is(x, y, oldColor)) continue;
    std::uint8_t* p = b.Pixel(x, y);
    p[0] = newColor.r, p[1] = newColor.g, p[2] = newColor.b, p[3] = newColor.a;
    q.push({x + 1, y});
    q.push({x - 1, y});
    q.push({x, y + 1});
    q.push({x, y - 1});
  }
}

// The smallest rectangle holding every pixel that differs between two pictures (empty when none).
FillBounds Changed(const engine::Bitmap& before, const engine::Bitmap& after) {
  int x0 = before.width, y0 = before.height, x1 = 0, y1 = 0;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x)
      if (CharOf(before.Pixel(x, y)) != CharOf(after.Pixel(x, y)))
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
  return x1 > x0 ? FillBounds{x0, y0, x1, y1} : FillBounds{};
}

// Random pictures of two kinds: small dense ones (short spans, many corners) and wide sparse
// ones (long spans, where four pixels are recoloured and looked at together, with runs above
// and below starting and ending inside and across those blocks). The fill must change exactly
// the pixels the reference does and report exactly their rectangle.
struct RandomKind {
  const char* what;
  int maxWidth, maxHeight, outlinePercent;
};

void PrintTo(const RandomKind& kind, std::ostream* os) { *os << kind.what; }

class ScanlineFillRandom : public ::testing::TestWithParam<RandomKind> {};

TEST_P(ScanlineFillRandom, AgreesWithABreadthFirstFill) {
  const RandomKind& kind = GetParam();
  std::mt19937 rng(7);
  std::vector<FillSeed> queue;
  for (int round = 0; round < 400; ++round) {
    const int w = 1 + static_cast<int>(rng() % static_cast<unsigned>(kind.maxWidth));
    const int h = 1 + static_cast<int>(rng() % static_cast<unsigned>(kind.maxHeight));
    std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
    for (auto& row : rows)
      for (char& c : row)
        c = static_cast<int>(rng() % 100) < kind.outlinePercent ? '#' : ((rng() % 10) == 0 ? 'b' : '.');
    const int x = static_cast<int>(rng() % static_cast<unsigned>(w));
    const int y = static_cast<int>(rng() % static_cast<unsigned>(h));
    engine::Bitmap mine = Picture(rows), expected = Picture(rows);
    // The seed's own pixel must be white for the two to be comparable (see the cases above).
    if (CharOf(mine.Pixel(x, y)) != '.') continue;
    const FillBounds reported = ScanlineFill(mine, x, y, kRed, kWhite, queue);
    ReferenceFill(expected, x, y, kRed, kWhite);
    ASSERT_EQ(Rows(mine), Rows(expected)) << kind.what << ": round " << round << " seed " << x << "," << y;
    const FillBounds changed = Changed(Picture(rows), mine);
    ASSERT_EQ(std::vector<int>({reported.x0, reported.y0, reported.x1, reported.y1}),
              std::vector<int>({changed.x0, changed.y0, changed.x1, changed.y1}))
        << kind.what << ": round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScanlineFillRandom,
                         ::testing::Values(RandomKind{"small dense pictures", 40, 40, 38},
                                           RandomKind{"wide sparse pictures", 160, 24, 7},
                                           RandomKind{"wide pictures of vertical strokes", 120, 30, 20}),
                         [](const ::testing::TestParamInfo<RandomKind>& info) {
                           return std::string(info.param.maxWidth == 40 ? "SmallDense"
                                              : info.param.outlinePercent == 7 ? "WideSparse"
                                                                              : "WideStrokes");
                         });

// A one-pixel comb: a spine along the top row and a tooth down every other column. Every tooth
// is one seed row after row, so the fill's frontier is as wide as the comb; the queue must stay
// near that frontier instead of keeping every seed the fill made.
TEST(ScanlineFill, TheQueueOfACombStaysNearItsFrontier) {
  const int w = 1024, h = 1024;
  std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (int y = 1; y < h; ++y)
    for (int x = 1; x < w; x += 2) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
  engine::Bitmap comb = Picture(rows);
  std::vector<FillSeed> queue;
  const FillBounds b = ScanlineFill(comb, 0, 0, kRed, kWhite, queue);
  EXPECT_EQ(std::vector<int>({b.x0, b.y0, b.x1, b.y1}), std::vector<int>({0, 0, w, h}));
  EXPECT_EQ(CharOf(comb.Pixel(w - 2, h - 1)), 'r') << "the last tooth is reached";
  EXPECT_EQ(CharOf(comb.Pixel(w - 1, h - 1)), '#');
  // The teeth alone are 512 x 1023 seeds; about two rows of them may be waiting at once.
  EXPECT_LT(queue.capacity(), std::size_t{64 * 1024}) << "seeds kept: " << queue.capacity();
}

}  // namespace
}  // namespace Tintwell::test
