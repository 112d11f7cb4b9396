// The tracing book, measured against references of the same run.
//   BM_GameFrameIdle          one frame of the game screen (entry "o"), nobody touching it
//   BM_GameFrameTracingArc    one frame while a finger moves along the arc of "o" (the radial
//                             fill, its gate and the hit tests run each frame)
//     ratio TracingArc / Idle: goal 1.2 or less
//   BM_OpenColouringTable     opening the colouring book's table of eight drawings
//   BM_OpenLowercaseAlbum     opening the 26-entry lowercase album (three pages of traced
//                             shapes made from their templates, stored colours read)
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "games/colouring/shapes_manager.h"
#include "games/tracing/game_manager.h"
#include "games/tracing/path.h"
#include "games/tracing/shape.h"
#include "games/tracing/tracing_book.h"
#include "games/tracing/tracing_scenes.h"
#include "tests/support/test_world.h"

namespace {

engine::test::TestWorldOptions RealContent() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  return o;
}

void EnterO(engine::test::TestWorld& world) {
  world.LoadScene(std::string(Letterwood::kMainScene));
  world.Step();
  Letterwood::TracingBook::Get().shapesManagerReference = std::string(Letterwood::kLowercaseManager);
  Letterwood::TracingBook::Get().selectedShapeID = 'o' - 'a' + 1;
  world.LoadScene(std::string(Letterwood::kGameScene));
  world.Advance(0.5);
}

engine::Vector2 ScreenOf(engine::test::TestWorld& world, engine::Vector2 w) {
  const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
  return {s.x, static_cast<float>(world.engine().screenHeight()) - s.y};
}

void BM_GameFrameIdle(benchmark::State& state) {
  engine::Log::Capture quiet;
  engine::test::TestWorld world(RealContent());
  EnterO(world);
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMillisecond);

void BM_GameFrameTracingArc(benchmark::State& state) {
  engine::Log::Capture quiet;
  engine::test::TestWorld world(RealContent());
  EnterO(world);
  Letterwood::Shape* o = Letterwood::GameManager::Instance()->shape.Get();
  const Letterwood::Path* arc = o->paths[0].Get();
  const engine::Vector3 c = arc->transform()->position();
  const engine::Vector3 s = arc->transform()->Find("Start")->position();
  const engine::Vector2 r{s.x - c.x, s.y - c.y};
  world.FingerDown(0, ScreenOf(world, {s.x, s.y}));
  world.Step();
  // Back and forth within the first quarter: the stroke fills and never completes.
  int frame = 0;
  for (auto _ : state) {
    const float t = 40.0f * (1 - std::cos(static_cast<float>(frame++) * 0.2f)) * 3.14159265f / 180.0f;
    const float a = arc->FillImage() && arc->FillImage()->fillClockwise ? -t : t;
    world.FingerMove(0, ScreenOf(world, {c.x + r.x * std::cos(a) - r.y * std::sin(a), c.y + r.x * std::sin(a) + r.y * std::cos(a)}));
    world.Step();
  }
  state.counters["held"] = Letterwood::GameManager::Instance()->path.Get() == arc ? 1 : 0;
}
BENCHMARK(BM_GameFrameTracingArc)->Unit(benchmark::kMillisecond);

void BM_OpenColouringTable(benchmark::State& state) {
  engine::Log::Capture quiet;
  engine::test::TestWorld world(RealContent());
  world.LoadScene("SelectAlbum");
  world.Step();
  for (auto _ : state) {
    Tintwell::ShapesManager::OpenAlbum(1);
    world.LoadScene("Album");
    world.Step();
    world.Step();
  }
}
BENCHMARK(BM_OpenColouringTable)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenLowercaseAlbum(benchmark::State& state) {
  engine::Log::Capture quiet;
  engine::test::TestWorld world(RealContent());
  world.LoadScene(std::string(Letterwood::kMainScene));
  world.Step();
  Letterwood::TracingBook::Get().shapesManagerReference = std::string(Letterwood::kLowercaseManager);
  for (auto _ : state) {
    world.LoadScene(std::string(Letterwood::kLowercaseAlbumScene));
    world.Step();
    world.Step();
  }
}
BENCHMARK(BM_OpenLowercaseAlbum)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
