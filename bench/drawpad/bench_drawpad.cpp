// The drawing pad at 1920 x 1080, in its real scene on the headless test world.
//   BM_EmptyFrame        a frame of the pad with no finger down (the reference)
//   BM_StrokeFrame       a frame in which one finger moves 24 px along a stroke (about 50
//                        stamps of the pen), the stroke going on across iterations
//   BM_TenFingerFrame    the same with ten fingers at once
//   BM_SnapshotUndo      one undo and one redo over full-canvas snapshots
//   BM_CopyCanvasTwice   the floor it is measured against: copying the canvas's pixels twice
// Figures of merit: BM_StrokeFrame / BM_EmptyFrame (goal: close to 1; the stamps are a small
// part of a frame) and BM_SnapshotUndo / BM_CopyCanvasTwice (goal: about 1).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/render_texture.h"
#include "games/drawpad/ep_draw_pad_rt.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;

engine::test::TestWorldOptions FullHd() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = 1920;
  o.screenHeight = 1080;
  return o;
}

struct PadWorld {
  engine::test::TestWorld world{FullHd()};
  bramblet::EP_DrawPadRT* pad = nullptr;
  PadWorld() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    world.LoadScene("FreeDraw/FreeDraw");
    world.Step();
    world.Step();
    pad = world.Find("Canvas/Pad")->GetComponent<bramblet::EP_DrawPadRT>();
  }
};

// A point on a zig-zag across the middle of the screen, 24 px apart.
Vector2 Along(int finger, long step) {
  const long x = 200 + (step * 24) % 1500;
  const float y = 250.0f + 60.0f * finger + static_cast<float>((step / 8) % 2 == 0 ? (step % 8) * 10 : 80 - (step % 8) * 10);
  return {static_cast<float>(x), y};
}

void BM_EmptyFrame(benchmark::State& state) {
  PadWorld p;
  for (auto _ : state) p.world.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void StrokeFrames(benchmark::State& state, int fingers) {
  PadWorld p;
  for (int f = 0; f < fingers; ++f) p.world.FingerDown(f + 1, Along(f, 0));
  p.world.Step();
  long step = 1;
  for (auto _ : state) {
    for (int f = 0; f < fingers; ++f) p.world.FingerMove(f + 1, Along(f, step));
    p.world.Step();
    ++step;
  }
  for (int f = 0; f < fingers; ++f) p.world.FingerUp(f + 1);
  p.world.Step();
  state.counters["history"] = p.pad->historyRT().count();
}

void BM_StrokeFrame(benchmark::State& state) { StrokeFrames(state, 1); }
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMillisecond);

void BM_TenFingerFrame(benchmark::State& state) { StrokeFrames(state, 10); }
BENCHMARK(BM_TenFingerFrame)->Unit(benchmark::kMillisecond);

void BM_SnapshotUndo(benchmark::State& state) {
  PadWorld p;
  for (int k = 0; k < 3; ++k) {
    p.world.FingerDown(1, Along(k, 0));
    p.world.Step();
    p.world.FingerMove(1, Along(k, 5));
    p.world.Step();
    p.world.FingerUp(1);
    p.world.Step();
  }
  for (auto _ : state) {
    p.pad->OnClickUndo();
    p.pad->OnClickRedo();
    benchmark::ClobberMemory();
  }
  state.counters["snapshotMiB"] = static_cast<double>(p.pad->historyRT().bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SnapshotUndo)->Unit(benchmark::kMillisecond);

void BM_CopyCanvasTwice(benchmark::State& state) {
  std::vector<std::uint8_t> a(1920u * 1080u * 4u, 255), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
    std::memcpy(a.data(), b.data(), b.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyCanvasTwice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
