#pragma once
// A headless world for the puzzle tests: the real puzzle scenes and catalogue, the shared
// selection set before a scene opens, and drags that go through the real input path (a finger
// down on a piece, moved, lifted), in world units of the puzzle camera.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "games/puzzles/board_page.h"
#include "games/puzzles/puzzle_module.h"
#include "kit/tessera_config.h"
#include "tests/games/hubs/hub_test_support.h"
#include "tests/support/test_world.h"

namespace Tessera::test {

class PuzzleWorld : public ::testing::Test {
 public:
  // A small 16:10 surface by default: drawing is most of a headless frame's cost.
  explicit PuzzleWorld(int width = 640, int height = 400) : world(bramblet::hubtest::RealContent(width, height)) {}

  void SetUp() override { bramblet::hubtest::ResetRun(); }

  // Opens a scene with the selection given, and runs its first frame.
  void Open(const std::string& scene, GameMode mode, int theme = 1, int level = 1) {
    Config& c = Config::sharedConfig();
    c.GameMode = mode;
    c.CurrentTheme = theme;
    c.CurrentLevel = level;
    world.LoadScene(scene);
    world.Step();
  }

  static std::string Scene() { return bramblet::hubtest::ActiveScene(); }

  // Top-left screen pixels of a world point.
  engine::Vector2 Screen(engine::Vector3 w) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
    return {s.x, static_cast<float>(world.engine().screenHeight()) - s.y};
  }

  // A finger pressed on the piece, moved so that the piece (which hangs 250 screen pixels left of
  // the finger) comes to `to`, and lifted.
  void DragPieceTo(engine::GameObject* piece, engine::Vector3 to) {
    ASSERT_NE(piece, nullptr);
    const engine::Vector2 from = Screen(piece->transform()->position());
    engine::Vector2 end = Screen(to);
    end.x += PuzzleModule::kFingerOffset;
    world.FingerDown(0, from);
    world.Step();
    for (int i = 1; i <= 6; ++i) {
      world.FingerMove(0, {from.x + (end.x - from.x) * i / 6.0f, from.y + (end.y - from.y) * i / 6.0f});
      world.Step();
    }
    world.FingerUp(0);
    world.Step();
  }

  void StepUntilScene(const std::string& name, double limit = 2.0) {
    bramblet::hubtest::StepUntilScene(world, name, limit, 1.0 / 60);
  }

  engine::test::TestWorld world;
};

}  // namespace Tessera::test
