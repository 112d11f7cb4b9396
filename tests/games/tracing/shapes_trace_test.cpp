// Every generated shape of the four albums, traced on the game screen with the real fill code:
// along its strokes in order it completes (stars stored, the next entry unlocked); its second
// stroke first, or a jump ahead along an arc, fills nothing.
#include <gtest/gtest.h>

#include "engine/store/settings.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/tracing_scenes.h"
#include "tests/games/tracing/tracing_world.h"

namespace Letterwood::test {
namespace {

class EveryShape : public TracingWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryShape, TracedAlongItsStrokesItCompletesAndOutOfOrderOrByJumpingItDoesNot) {
  const std::string manager = GetParam();
  EnterGame(manager, 1);
  const ShapesManager* m = ShapesManager::Find(manager);
  ASSERT_NE(m, nullptr);
  ASSERT_GT(m->Count(), 0);
  for (int id = 1; id <= m->Count(); ++id) {
    TracingBook::Get().selectedShapeID = id;
    Game()->CreateShape();
    world.Step();
    Shape* first = CurrentShape();
    ASSERT_NE(first, nullptr) << manager << " " << id;
    const std::string name = first->gameObject()->name();

    // Out of order: the second stroke's start does nothing while the first is untraced.
    if (first->paths.size() > 1) {
      Path* second = first->paths[1].Get();
      Trace(StrokePoints(second));
      EXPECT_EQ(FillOf(second), 0) << name << ": the second stroke first";
      EXPECT_FALSE(second->completed) << name;
    }
    // By jumping: from the start of an arc straight to far along it.
    Path* p0 = first->paths[0].Get();
    if (p0->fillMethod == FillMethod::Radial) {
      std::vector<engine::Vector2> pts = StrokePoints(p0);
      Trace({pts.front(), pts[pts.size() * 3 / 4]});
      EXPECT_FALSE(p0->completed) << name << ": a jump along the arc";
      world.Advance(0.5);
      EXPECT_EQ(FillOf(p0), 0) << name << ": the jump left nothing";
    }

    TraceAll();
    world.Step();
    EXPECT_TRUE(CurrentShape()->completed) << name << " traced along its strokes";
    for (const auto& p : CurrentShape()->paths) EXPECT_TRUE(p->completed) << name << " " << p->gameObject()->name();
    EXPECT_EQ(DataManager::GetShapeStars(*m, id), 3) << name;
    if (id < m->Count()) {
      EXPECT_FALSE(DataManager::IsShapeLocked(*m, id + 1)) << name;
    }
  }
}

TEST_P(EveryShape, AQuickFingerAlongEachArcCompletesItBeforeTheFillWrapsRound) {
  // The fill's angle wraps to 0 a little before a full turn; an arc whose threshold sat just
  // short of the wrap (the 6's loop) emptied under a finger that moved more than a few degrees
  // a frame.
  const std::string manager = GetParam();
  EnterGame(manager, 1);
  const ShapesManager* m = ShapesManager::Find(manager);
  ASSERT_NE(m, nullptr);
  for (int id = 1; id <= m->Count(); ++id) {
    TracingBook::Get().selectedShapeID = id;
    Game()->CreateShape();
    world.Step();
    for (int guard = 0; guard < 40; ++guard) {
      Shape* s = CurrentShape();
      if (!s || s->completed) break;
      const int index = s->GetCurrentPathIndex();
      if (index < 0) break;
      const Path* path = s->paths[static_cast<std::size_t>(index)].Get();
      Trace(StrokePoints(path, true));
      EXPECT_TRUE(path->completed) << s->gameObject()->name() << " " << path->gameObject()->name();
      if (!path->completed) break;
    }
    world.Step();
    EXPECT_TRUE(CurrentShape()->completed) << CurrentShape()->gameObject()->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Albums, EveryShape,
                         ::testing::Values(kLowercaseManager.data(), kUppercaseManager.data(), kNumbersManager.data(),
                                           kSentenceManager.data()));

}  // namespace
}  // namespace Letterwood::test
