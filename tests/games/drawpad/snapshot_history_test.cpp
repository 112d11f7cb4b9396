// The snapshot list of the pad: the two limits (count and bytes), dropping the oldest, undo
// reach, branches, and carrying snapshots across a resize.
#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "games/drawpad/snapshot_history.h"

namespace bramblet {
namespace {

// A canvas whose "drawing" is a grey level in its first pixel.
void Paint(engine::RenderTexture& canvas, int level) { canvas.SetPixel(0, 0, {level / 255.0f, 0, 0, 1}); }
int Level(const engine::RenderTexture& canvas) { return static_cast<int>(canvas.GetPixel(0, 0).r * 255.0f + 0.5f); }

// Strokes 1..n as the pad makes them: a snapshot at the press, one at the release.
void Strokes(SnapshotHistory& h, engine::RenderTexture& canvas, int from, int to) {
  for (int k = from; k <= to; ++k) {
    h.KeepForUndo(canvas);
    Paint(canvas, k);
    h.Add(canvas);
  }
}

struct LimitCase {
  const char* name;
  int maxCount;
  std::size_t budgetBytes;
  int expectCapacity;
};

class SnapshotLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SnapshotLimits, KeepTheNewestWithinBothLimits) {
  const LimitCase& c = GetParam();
  SnapshotHistory h;
  h.maxCount = c.maxCount;
  h.budgetBytes = c.budgetBytes;
  engine::RenderTexture canvas(8, 8);  // 256 bytes a snapshot
  canvas.Clear(engine::Color::white());
  Paint(canvas, 0);
  EXPECT_EQ(h.Capacity(8, 8), c.expectCapacity);
  Strokes(h, canvas, 1, 12);
  EXPECT_EQ(h.count(), c.expectCapacity);
  EXPECT_LE(h.bytes(), std::max<std::size_t>(c.budgetBytes, 2 * 256u));
  EXPECT_EQ(Level(*h.At(h.count() - 1)), 12) << "the newest is kept";
  // Undo reaches back capacity - 1 steps, no further.
  int undos = 0;
  int last = Level(canvas);
  while (h.Undo(canvas) && Level(canvas) != last) {
    last = Level(canvas);
    ++undos;
  }
  EXPECT_EQ(undos, c.expectCapacity - 1);
  EXPECT_EQ(Level(canvas), 12 - (c.expectCapacity - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SnapshotLimits,
    ::testing::Values(LimitCase{"CountWins", 4, 1u << 20, 4}, LimitCase{"BudgetWins", 20, 5 * 256u, 5},
                      LimitCase{"BudgetBelowTwoStillKeepsOneStep", 20, 100u, 2}, LimitCase{"OneSnapshotIsTwo", 1, 1u << 20, 2}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(SnapshotHistory, ANewStrokeAfterUndoDropsTheRedoBranch) {
  SnapshotHistory h;
  engine::RenderTexture canvas(4, 4);
  Paint(canvas, 0);
  Strokes(h, canvas, 1, 3);
  h.Undo(canvas);
  h.Undo(canvas);
  EXPECT_EQ(Level(canvas), 1);
  Strokes(h, canvas, 9, 9);
  h.Redo(canvas);
  EXPECT_EQ(Level(canvas), 9) << "nothing to redo past the new stroke";
  h.Undo(canvas);
  EXPECT_EQ(Level(canvas), 1);
  h.Undo(canvas);
  EXPECT_EQ(Level(canvas), 0);
}

TEST(SnapshotHistory, EmptyUndoAndRedoDoNothing) {
  SnapshotHistory h;
  engine::RenderTexture canvas(4, 4);
  Paint(canvas, 7);
  EXPECT_FALSE(h.Undo(canvas));
  EXPECT_FALSE(h.Redo(canvas));
  EXPECT_EQ(Level(canvas), 7);
}

TEST(SnapshotHistory, AResizeRedrawsTheSnapshotsAndObeysTheNewBudget) {
  SnapshotHistory h;
  h.budgetBytes = 6 * 16 * 16;  // six 8 x 8 snapshots, but only one and a half at 16 x 16
  engine::RenderTexture canvas(8, 8);
  canvas.Clear(engine::Color::white());
  Strokes(h, canvas, 1, 2);
  ASSERT_EQ(h.count(), 3);
  h.Resize(16, 16, engine::Color::white());
  EXPECT_EQ(h.count(), 2);
  EXPECT_EQ(h.At(0)->width(), 16);
  EXPECT_LE(h.position, 1);
  const engine::Rect fit = SnapshotHistory::FitRect(8, 8, 32, 16);
  EXPECT_EQ(fit, (engine::Rect{8, 0, 16, 16})) << "fitted whole and centred";
}

}  // namespace
}  // namespace bramblet
