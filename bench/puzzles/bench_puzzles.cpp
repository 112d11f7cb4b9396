// The picture puzzles, each figure a ratio of two benchmarks of the same run:
//   BM_CutSixteenPieces / BM_CopyPictureSixteenTimes   cutting a 16-piece classic level (the
//       real 512 x 512 picture and mask) against copying its picture sixteen times
//   BM_FrameDraggingPiece / BM_FrameIdleGamePage        a game-page frame while a piece follows
//       the finger against an idle one (goal: 1.1 or less)
//   BM_FrameVectory21Floaters / BM_FrameEmpty           a win-screen frame with its 21 floaters
//       against a frame of an empty scene
// Frames run headless at 640 x 400 on the injected clock (drawing included).
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "games/puzzles/classic_cut.h"
#include "games/puzzles/puzzle_module.h"
#include "kit/tessera_config.h"
#include "tests/support/test_world.h"

namespace {

engine::test::TestWorldOptions Options() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = 640;
  o.screenHeight = 400;
  return o;
}

struct ClassicLevel {
  std::shared_ptr<engine::Texture> picture, mask;
};

ClassicLevel LoadSixteen(engine::test::TestWorld&) {
  return {engine::Assets::Load<engine::Texture>("picture/puzzles/classic/t1/l7"),
          engine::Assets::Load<engine::Texture>("picture/puzzles/masks/Mask4")};
}

void BM_CutSixteenPieces(benchmark::State& state) {
  engine::test::TestWorld world(Options());
  ClassicLevel level = LoadSixteen(world);
  Tessera::ClassicCut cut;
  for (auto _ : state) {
    Tessera::CutClassic(level.picture->pixels(), level.mask->pixels(), 16, cut);
    benchmark::DoNotOptimize(cut.board.rgba.data());
  }
}
BENCHMARK(BM_CutSixteenPieces)->Unit(benchmark::kMillisecond);

void BM_CopyPictureSixteenTimes(benchmark::State& state) {
  engine::test::TestWorld world(Options());
  ClassicLevel level = LoadSixteen(world);
  const engine::Bitmap& src = level.picture->pixels();
  engine::Bitmap dst(src.width, src.height);
  for (auto _ : state) {
    for (int k = 0; k < 16; ++k) {
      std::memcpy(dst.rgba.data(), src.rgba.data(), src.rgba.size());
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_CopyPictureSixteenTimes)->Unit(benchmark::kMillisecond);

// A colour-block game page with its first block in the tray.
void OpenGamePage(engine::test::TestWorld& world) {
  Tessera::Config& c = Tessera::Config::sharedConfig();
  c = Tessera::Config{};
  c.GameMode = Tessera::GameMode::ColorBlock;
  world.LoadScene("GamePage");
  world.Advance(3.5, 0.05);
}

engine::Vector2 ScreenOf(engine::test::TestWorld& world, engine::Vector3 w) {
  engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
  return {s.x, static_cast<float>(world.engine().screenHeight()) - s.y};
}

void BM_FrameIdleGamePage(benchmark::State& state) {
  engine::test::TestWorld world(Options());
  OpenGamePage(world);
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameIdleGamePage)->Unit(benchmark::kMillisecond);

void BM_FrameDraggingPiece(benchmark::State& state) {
  engine::test::TestWorld world(Options());
  OpenGamePage(world);
  Tessera::PuzzleModule* board = Tessera::PuzzleModule::Instance.Get();
  if (!board || board->Parts.empty()) {
    state.SkipWithError("no board");
    return;
  }
  const engine::Vector2 from = ScreenOf(world, board->Parts[0]->transform()->position());
  world.FingerDown(0, from);
  world.Step();
  float dx = 0;
  for (auto _ : state) {
    dx = dx > 60 ? 0 : dx + 3;  // the finger keeps moving, back and forth over 60 pixels
    world.FingerMove(0, {from.x - dx, from.y});
    world.Step();
  }
  world.FingerUp(0);
  world.Step();
}
BENCHMARK(BM_FrameDraggingPiece)->Unit(benchmark::kMillisecond);

void BM_FrameVectory21Floaters(benchmark::State& state) {
  engine::test::TestWorld world(Options());
  Tessera::Config& c = Tessera::Config::sharedConfig();
  c = Tessera::Config{};
  world.LoadScene("Vectory");
  world.Advance(7.0, 0.05);  // all seven waves are up
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameVectory21Floaters)->Unit(benchmark::kMillisecond);

void BM_FrameEmpty(benchmark::State& state) {
  engine::test::TestWorld world(Options());
  world.WriteContent("scenes/Empty.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 540}]}]})");
  world.LoadScene("Empty");
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
