// Drawing cost, headless (the software renderer over an offscreen 1280 x 800 surface).
//
// Every iteration is one frame. "Empty" (a camera clearing the screen) is the reference the
// other frames are read against; "draw_calls" is SDL_RenderGeometry calls per frame and
// "allocs" counts C++ heap allocations per frame on the drawing path (it must stay 0).
// The stamp benchmarks are the drawing pad's work: a stroke's brush stamps on a 2048 x 1536
// canvas, alone and with the frame that uploads and shows the changed part.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "bench/support/disc_texture.h"
#include "tests/support/alloc/allocation_counter.h"


namespace {

using namespace engine;

using bench::Disc;

struct World {
  std::unique_ptr<Engine> engine;
  World() {
    Log::SetStderrLevel(LogLevel::Warning);
    EngineOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 800;
    engine = std::make_unique<Engine>(options);
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 4;
    cam->transform()->SetPosition({0, 0, -10});
  }
  RenderSystem& render() { return *engine->GetSystem<RenderSystem>(); }
};

// `count` sprites spread over the view, each 0.64 units (64 pixels) across; `textures`
// different pictures interleaved so that sorting splits the batches.
void AddSprites(int count, int textures, bool turned = true) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int t = 0; t < textures; ++t)
    sprites.push_back(Sprite::Create(Disc(64, static_cast<std::uint8_t>(60 * t), 200, 100)));
  for (int i = 0; i < count; ++i) {
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    sr->sprite = sprites[static_cast<std::size_t>(i % textures)];
    sr->sortingOrder = i % 3;
    sr->transform()->SetPosition({(i % 25) * 0.5f - 6, (i / 25) * 0.35f - 3.5f, 0});
    if (turned) sr->transform()->SetRotation(static_cast<float>(i * 7 % 360));
  }
}

void Report(benchmark::State& state, World& w, long allocations) {
  state.counters["draw_calls"] = w.render().lastFrame().drawCalls;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_Frame_Empty(benchmark::State& state) {
  World w;
  w.engine->Frame(1.0 / 60);
  ResetAllocationCount();
  for (auto _ : state) {
    SetAllocationCounting(true);
    w.render().Draw();
    w.render().EndOfFrame();
    SetAllocationCounting(false);
  }
  Report(state, w, AllocationCount());
}
BENCHMARK(BM_Frame_Empty)->Unit(benchmark::kMillisecond);

// Only the drawing turn (Draw + EndOfFrame), so allocations are the drawing path's own.
void BM_Draw_Sprites(benchmark::State& state) {
  World w;
  AddSprites(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  w.engine->Frame(1.0 / 60);
  ResetAllocationCount();
  for (auto _ : state) {
    SetAllocationCounting(true);
    w.render().Draw();
    w.render().EndOfFrame();
    SetAllocationCounting(false);
  }
  Report(state, w, AllocationCount());
}
// Arguments: sprites, different pictures, turned (1) or upright (0).
BENCHMARK(BM_Draw_Sprites)->Args({500, 1, 1})->Args({500, 4, 1})->Args({500, 1, 0})->Unit(benchmark::kMillisecond);

// A whole engine frame with 500 sprites (lifecycle, routines and drawing).
void BM_Frame_500Sprites(benchmark::State& state) {
  World w;
  AddSprites(500, 1);
  w.engine->Frame(1.0 / 60);
  for (auto _ : state) w.engine->Frame(1.0 / 60);
  state.counters["draw_calls"] = w.render().lastFrame().drawCalls;
}
BENCHMARK(BM_Frame_500Sprites)->Unit(benchmark::kMillisecond);

// A stroke's worth of brush stamps (24 pixels, the eraser's size) on the canvas.
void StampStroke(RenderTexture& canvas, const Texture& brush, int stamps, int frame) {
  for (int i = 0; i < stamps; ++i) {
    float x = 300.0f + static_cast<float>((frame * stamps + i) % 1400), y = 400.0f + static_cast<float>(i * 3);
    canvas.Stamp(&brush, Rect{x - 12, y - 12, 24, 24}, {0.9f, 0.2f, 0.3f, 1});
  }
}

void BM_Stamp_Canvas(benchmark::State& state) {
  RenderTexture canvas(2048, 1536);
  canvas.Clear(Color::white());
  auto brush = Disc(64, 255, 255, 255);
  const int stamps = static_cast<int>(state.range(0));
  int frame = 0;
  for (auto _ : state) StampStroke(canvas, *brush, stamps, frame++);
  state.counters["stamps"] = benchmark::Counter(static_cast<double>(state.iterations()) * stamps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Stamp_Canvas)->Arg(40)->Unit(benchmark::kMicrosecond);

// Stamping plus the frame that uploads the changed rectangle and shows the canvas.
void BM_Frame_DrawingPad(benchmark::State& state) {
  World w;
  auto canvas = std::make_shared<RenderTexture>(2048, 1536);
  canvas->Clear(Color::white());
  auto* pad = GameObject::Create("Pad")->AddComponent<SpriteRenderer>();
  pad->sprite = Sprite::Create(canvas, {0.5f, 0.5f}, 192.0f);  // fills the view's height
  auto brush = Disc(64, 255, 255, 255);
  w.engine->Frame(1.0 / 60);
  int frame = 0;
  ResetAllocationCount();
  for (auto _ : state) {
    StampStroke(*canvas, *brush, 40, frame++);
    SetAllocationCounting(true);
    w.render().Draw();
    w.render().EndOfFrame();
    SetAllocationCounting(false);
  }
  Report(state, w, AllocationCount());
}
BENCHMARK(BM_Frame_DrawingPad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
