#include "games/puzzles/board_rules.h"

#include <gtest/gtest.h>

#include "games/puzzles/level_strip.h"

namespace Tessera {
namespace {

struct BlockCase {
  std::vector<int> list;
  int block, left, expected;
};

class BlockSizes : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockSizes, AreTheEntryButNeverMoreThanThePiecesLeft) {
  const BlockCase& c = GetParam();
  EXPECT_EQ(BlockSize(c.list, c.block, c.left), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockSizes,
                         ::testing::Values(BlockCase{{2, 2, 2, 2, 2, 2, 2}, 0, 6, 2},  // the usual first block
                                           BlockCase{{2, 2, 2, 2, 2, 2, 2}, 2, 1, 1},  // the last block may hold one
                                           BlockCase{{2, 2, 2, 2, 2, 2, 2}, 7, 2, 2},  // past 14 pieces: still two
                                           BlockCase{{2, 2, 2, 2, 2, 2, 2}, 9, 1, 1},
                                           BlockCase{{3, 2}, 0, 1, 1},  // a one-piece level finishes
                                           BlockCase{{2, 2}, 0, 0, 0},
                                           BlockCase{{0, 2}, 0, 5, 1}));  // an authored 0 would never end

struct ScaleCase {
  int theme, level;
  float w, expected;  // expected < 0: the formula 42750 / (4 w)
};

class TrayScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TrayScales, FollowTheThemeTable) {
  const ScaleCase& c = GetParam();
  const float expected = c.expected < 0 ? 42750.0f / (4.0f * c.w) : c.expected;
  EXPECT_FLOAT_EQ(ColorBlockTrayScale(c.theme, c.level, c.w), expected) << c.theme << "/" << c.level << " w=" << c.w;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrayScales,
    ::testing::Values(ScaleCase{2, 1, 700, 40}, ScaleCase{2, 1, 699, 50}, ScaleCase{3, 4, 500, 60}, ScaleCase{5, 1, 450, 80},
                      ScaleCase{2, 3, 350, 80}, ScaleCase{2, 3, 300, 80}, ScaleCase{2, 3, 250, 90},
                      ScaleCase{2, 3, 200, 110}, ScaleCase{2, 3, 100, -1}, ScaleCase{1, 3, 700, -1},
                      ScaleCase{6, 2, 450, 80}, ScaleCase{6, 2, 300, -1}, ScaleCase{6, 1, 700, -1},
                      ScaleCase{4, 5, 250, 120}, ScaleCase{4, 10, 650, 60}, ScaleCase{4, 10, 450, -1},
                      ScaleCase{4, 3, 700, -1}, ScaleCase{7, 4, 300, 120}, ScaleCase{7, 7, 350, 90},
                      ScaleCase{7, 7, 400, 70}, ScaleCase{7, 1, 400, -1}, ScaleCase{8, 1, 400, 80}));

TEST(Snap, HoldsWithinTheToleranceInXAndYSeparately) {
  const engine::Vector3 home{100, -40, 0};
  EXPECT_TRUE(WithinSnap({250, 110, 0}, home, 150));
  EXPECT_TRUE(WithinSnap({-50, -190, 0}, home, 150));
  EXPECT_FALSE(WithinSnap({250.1f, -40, 0}, home, 150));
  EXPECT_FALSE(WithinSnap({100, 110.1f, 0}, home, 150));
}

TEST(Slots, ADropTakesTheNearestFreeSlotOfItsKindWithinReach) {
  const std::vector<SlotCandidate> slots = {
      {"part0102", {0, 0, 0}}, {"part0202", {100, 0, 0}}, {"part0303", {40, 0, 0}}, {"part0402", {600, 0, 0}}};
  // The first candidate in list order is taken; the free one of the same kind is within reach.
  EXPECT_EQ(NearestFreeSlot(slots, "part0202", {30, 0, 0}, 150, {"part0102"}), 1);
  // Nothing taken: the nearer of the two.
  EXPECT_EQ(NearestFreeSlot(slots, "part0202", {30, 0, 0}, 150, {}), 0);
  EXPECT_EQ(NearestFreeSlot(slots, "part0102", {80, 0, 0}, 150, {}), 1);
  // Another kind never matches, however near; every slot of the kind taken or out of reach: none.
  EXPECT_EQ(NearestFreeSlot(slots, "part0303", {300, 0, 0}, 150, {}), -1);
  EXPECT_EQ(NearestFreeSlot(slots, "part0102", {30, 0, 0}, 150, {"part0102", "part0202"}), -1);
  EXPECT_EQ(NameEnding("part0202", 4), "0202");
  EXPECT_EQ(NameEnding("p2", 4), "p2");
}

TEST(Levels, OutOfRangeBecomesOneAndStepsWrap) {
  EXPECT_EQ(CheckedLevel(10, 7), 1);
  EXPECT_EQ(CheckedLevel(0, 7), 1);
  EXPECT_EQ(CheckedLevel(7, 7), 7);
  EXPECT_EQ(NextLevel(7, 7), 1);
  EXPECT_EQ(NextLevel(3, 7), 4);
  EXPECT_EQ(PreviousLevel(1, 7), 7);
  EXPECT_EQ(PreviousLevel(2, 7), 1);
  EXPECT_EQ(NextLevel(1, 0), 1);
}

TEST(Strip, FiveLevelsAre2060WideWithTheAuthoredPlaces) {
  // The first two thumbnails overlap (260 and 386 from the left edge): kept as authored.
  EXPECT_FLOAT_EQ(LevelSelect1::StripWidth(5), 2060);
  const float expected[] = {-770, -644, -258, 128, 514};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(LevelSelect1::ThumbnailX(i, 5), expected[i]) << i;
}

}  // namespace
}  // namespace Tessera
