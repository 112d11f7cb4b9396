// Interface frame costs, headless (the software renderer over an offscreen 1280 x 800 surface).
//
// BM_Frame_Ui500: one whole engine frame of a canvas holding 500 images — half plain sprites,
// half filled ones (radial, horizontal, vertical) whose fill amounts change every frame — over
// a camera drawing 20 particle systems (about 1600 live particles). The same run first measures
// an empty frame (a camera and an empty canvas); "x_empty" is the loaded frame's time as a
// multiple of it, "empty_ms" the reference itself, "allocs" heap allocations per loaded frame.
// Argument 1 draws the frames; 0 skips the drawing turn in both (layout, events, animation and
// particle stepping only), which separates the engine's own work from the software rasteriser.
//
// BM_HitTest: the event system's hit test (EventSystem::RaycastAll) at a point over N
// overlapping interface elements; "hits" is how many were under the point.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/disc_texture.h"
#include "tests/support/alloc/allocation_counter.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace {

using namespace engine;

using bench::Disc;

// A headless engine with a camera and a root canvas (1920 x 1080 reference), as a scene has.
struct World {
  std::unique_ptr<Engine> engine;
  RectTransform* canvas = nullptr;
  World() {
    Log::SetStderrLevel(LogLevel::Warning);
    EngineOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 800;
    engine = std::make_unique<Engine>(options);
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;
    cam->transform()->SetPosition({0, 0, -10});
    GameObject* c = GameObject::Create("Canvas", true);
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>();
    canvas = c->rectTransform();
  }
  void Frame() { engine->Frame(1.0 / 60); }
};

RectTransform* AddElement(RectTransform* parent, Vector2 centre, Vector2 size) {
  GameObject* go = GameObject::Create("E", true);
  RectTransform* rt = go->rectTransform();
  rt->SetParent(parent, false);
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = centre;
  rt->sizeDelta = size;
  return rt;
}

// 500 images in a 25 x 20 grid over the reference canvas; every other one filled.
std::vector<Image*> AddImages(World& w, int count) {
  auto sprite = Sprite::Create(Disc(64, 90, 190, 240));
  std::vector<Image*> filled;
  for (int i = 0; i < count; ++i) {
    Vector2 centre{40.0f + static_cast<float>(i % 25) * 74.0f, 60.0f + static_cast<float>(i / 25) * 50.0f};
    Image* image = AddElement(w.canvas, centre, {64, 64})->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    if (i % 2 == 1) {
      image->type = ImageType::Filled;
      image->fillMethod = static_cast<FillMethod>((i / 2) % 3);
      image->fillOrigin = (i / 6) % 2;
      image->fillClockwise = i % 4 == 1;
      filled.push_back(image);
    }
  }
  return filled;
}

void AddParticleSystems(int count) {
  auto sprite = Sprite::Create(Disc(16, 255, 220, 80));
  for (int i = 0; i < count; ++i) {
    auto* ps = GameObject::Create("P")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({-8.0f + static_cast<float>(i % 5) * 4.0f, -3.0f + static_cast<float>(i / 5) * 2.0f, 0});
    ps->startLifetime = {1.6f};
    ps->startSpeed = {0.5f, 1.5f};
    ps->startSize = {0.1f, 0.3f};
    ps->emission.rateOverTime = 50;
    ps->sizeOverLifetime.enabled = true;
    ps->colorOverLifetime.enabled = true;
    ps->sprite = sprite;
    ps->useAutoRandomSeed = false;
    ps->randomSeed = i + 1;
    ps->maxParticles = 200;
  }
}

// Mean seconds per frame over `frames` frames.
template <class F> double TimeFrames(int frames, F&& frame) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_Frame_Ui500(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  double empty = 0;
  {
    World reference;
    reference.engine->GetSystem<RenderSystem>()->drawingEnabled = draw;
    for (int i = 0; i < 10; ++i) reference.Frame();
    empty = TimeFrames(200, [&] { reference.Frame(); });
  }
  World w;
  w.engine->GetSystem<RenderSystem>()->drawingEnabled = draw;
  std::vector<Image*> filled = AddImages(w, 500);
  AddParticleSystems(20);
  for (int i = 0; i < 120; ++i) w.Frame();  // the particle systems fill up
  int particles = 0;
  for (Renderer* r : Renderer::All())
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) particles += ps->particleCount();

  long frames = 0;
  ResetAllocationCount();
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const float amount = 0.5f + 0.5f * std::sin(static_cast<float>(frames) * 0.05f);
    for (Image* image : filled) image->fillAmount = amount;
    SetAllocationCounting(true);
    w.Frame();
    SetAllocationCounting(false);
    ++frames;
  }
  const double loaded = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
  state.counters["x_empty"] = loaded / empty;
  state.counters["empty_ms"] = empty * 1000.0;
  state.counters["allocs"] = static_cast<double>(AllocationCount()) / static_cast<double>(frames);
  state.counters["particles"] = particles;
  state.counters["draw_calls"] = w.engine->GetSystem<RenderSystem>()->lastFrame().drawCalls;
}
BENCHMARK(BM_Frame_Ui500)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Hit tests over N elements stacked in a 10 x N/10 grid of overlapping cells: every point is
// over a few of them, and the walk visits all N.
void BM_HitTest(benchmark::State& state) {
  World w;
  w.engine->GetSystem<RenderSystem>()->drawingEnabled = false;
  const int n = static_cast<int>(state.range(0));
  const int rows = std::max(1, n / 10);
  for (int i = 0; i < n; ++i) {
    Vector2 centre{200.0f + static_cast<float>(i % 10) * 80.0f, 150.0f + static_cast<float>(i / 10) * (700.0f / rows)};
    AddElement(w.canvas, centre, {160, 120})->gameObject()->AddComponent<Image>();
  }
  w.Frame();
  EventSystem* events = EventSystem::current();
  std::vector<RaycastResult> hits;
  const Vector2 points[] = {{300, 300}, {520, 410}, {700, 600}, {150, 90}, {900, 700}};
  std::size_t k = 0, total = 0;
  for (auto _ : state) {
    events->RaycastAll(points[k++ % std::size(points)], hits);
    total += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
