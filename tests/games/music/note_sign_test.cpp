// The note sign's throw: a parabola that lands on its target at the given time, and a throw
// "in no time" that puts the sign on the target instead of dividing by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "games/music/note_sign.h"
#include "tests/support/test_world.h"

namespace music {
namespace {

TEST(NoteSignThrow, LandsOnItsTargetAndNeverDividesByZero) {
  engine::test::TestWorld world;
  world.WriteContent("scenes/Sign.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Sign", "transform": {"position": [100, 50, 0]}, "components": [{"type": "NoteSign"}]}]})");
  world.LoadScene("Sign");
  world.Step();
  auto* sign = world.Find("Sign")->GetComponent<NoteSign>();
  sign->StartThrow(300, 250, 1.0f, false);
  EXPECT_FLOAT_EQ(sign->speedx, 200);
  EXPECT_FLOAT_EQ(sign->g, 400);
  world.Advance(1.2, 0.02);
  engine::Vector3 p = world.Find("Sign")->transform()->position();
  EXPECT_NEAR(p.x, 300, 0.01);
  EXPECT_NEAR(p.y, 250, 0.01);

  for (float t : {0.0f, -1.0f}) {
    sign->StartThrow(-40, 10, t, true);
    EXPECT_TRUE(std::isfinite(sign->speedx) && std::isfinite(sign->g));
    world.Advance(0.05, 0.02);
    p = world.Find("Sign")->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.x, -40, 0.01);
    EXPECT_NEAR(p.y, 10, 0.01);
  }
}

}  // namespace
}  // namespace music
