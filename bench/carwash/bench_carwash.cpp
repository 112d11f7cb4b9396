// The car wash's frame costs, each against a reference measured in the same run.
//   BM_EmptyFrame          a frame of a scene holding one object (the reference of the next three)
//   BM_HoseDragFrame       a frame of the wash with the hose dragged in circles (its 32 jointed
//                          links, the water sheet running), at time scale 1
//   BM_HoseDragFrameFast   the same at the test drive's top time scale 3 (2.5 physics steps a frame)
//   BM_FullWashFrame       a frame with every layer of the vehicle shown, the foam on, the hose
//                          and the gun both out and the jet spraying
//   BM_ToolEffectsFrame    a frame with the blower's five piles of leaves flying, every wheel's
//                          dust and every sparkle of the polish on, and the fuel nozzle tanking
//                          (against BM_EmptyFrame)
//   BM_EngineHitTest       the engine's user-interface hit test at a wheel's mud (the reference
//                          of the next)
//   BM_ToolHitTest         a tool's per-poll test there: the hit test and the first element whose
//                          name has the tool's prefix (the wheel brush's "WheelDirt")
//   BM_LoadMainScene       loading the home hub (the reference of the next)
//   BM_LoadGameplay        loading the wash scene with its vehicle
// Drawing is kept out of the figures: the surface is 16 x 10 pixels. Every hose run ends with a
// stability check (neighbouring links within their joint length, no NaN); a failed check
// stops the benchmark with an error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/gas_pump.h"
#include "games/carwash/scene_paths.h"
#include "games/carwash/water_hose.h"
#include "games/carwash/wheel_brush.h"
#include "kit/wash_random.h"
#include "tests/support/test_world.h"

namespace {

using engine::test::TestWorld;

engine::test::TestWorldOptions Tiny() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = 16;
  o.screenHeight = 10;
  return o;
}

engine::Vector2 Screen(TestWorld& w, engine::Vector3 p) {
  engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(p);
  return {s.x, static_cast<float>(w.engine().screenHeight()) - s.y};
}

struct Wash {
  TestWorld world{Tiny()};
  bramblet::WaterHose* hose = nullptr;
  int frame = 0;
  Wash() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    bramblet::WashRandom::Seed(4);
    world.LoadScene("Gameplay");
    world.Advance(4.5, 0.05);
    bramblet::Gameplay::Instance()->CleanDirt();
    world.Step();
    hose = bramblet::Gameplay::Instance()->waterHose.Get();
    world.FingerDown(1, Screen(world, hose->transform()->position()));
    world.Step();
  }
  void DragStep() {
    const float a = frame++ * 0.15f;
    world.FingerMove(1, Screen(world, {2.75f + 5.25f * std::cos(a), 0.5f + 1.5f * std::sin(2 * a), 0}));
    world.Step(1.0 / 60);
  }
  bool Stable() const {
    const auto& links = hose->Segments();
    for (std::size_t i = 1; i + 1 < links.size(); ++i) {
      const engine::Vector3 p = links[i].Get()->transform()->position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
      if (engine::Vector3::Distance(p, links[i - 1].Get()->transform()->position()) > 0.43f) return false;
    }
    return true;
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  TestWorld world(Tiny());
  world.WriteContent("scenes/Empty.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "Camera", "tag": "MainCamera",
      "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "orthographicSize": 5.4}]}]})");
  world.LoadScene("Empty");
  for (auto _ : state) world.Step(1.0 / 60);
}

void HoseFrames(benchmark::State& state, float timeScale) {
  Wash w;
  engine::Time::timeScale = timeScale;
  for (auto _ : state) w.DragStep();
  // Ten seconds of fast drags more, then the hose must still be whole.
  for (int i = 0; i < 600; ++i) w.DragStep();
  engine::Time::timeScale = 1;
  if (!w.Stable()) state.SkipWithError("the hose came apart");
}

void BM_HoseDragFrame(benchmark::State& state) { HoseFrames(state, 1); }
void BM_HoseDragFrameFast(benchmark::State& state) { HoseFrames(state, 3); }

void BM_FullWashFrame(benchmark::State& state) {
  Wash w;
  // Every layer on: foam shown on every spot, the gun's rig out beside the hose.
  if (engine::GameObject* holder = engine::GameObject::Find("CAR"))
    if (engine::GameObject* bubbles = holder->FindChild("Bubbles")) {
      bubbles->SetActive(true);
      for (std::size_t i = 0; i < bubbles->transform()->childCount(); ++i)
        if (auto* a = bubbles->transform()->GetChild(i)->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("show");
    }
  if (bramblet::WaterGun* gun = bramblet::Gameplay::Instance()->waterGun.Get()) gun->Activate();
  for (auto _ : state) w.DragStep();
}

// A wash whose choice keeps the blower, the wheel brush and the wax (seed 7), at work.
struct ToolWash {
  TestWorld world{Tiny()};
  ToolWash() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    bramblet::WashRandom::Seed(7);
    world.LoadScene("Gameplay");
    world.Advance(4.5, 0.05);
  }
};

void BM_ToolEffectsFrame(benchmark::State& state) {
  ToolWash w;
  using bramblet::FindInScene;
  for (int k = 1; k <= 5; ++k) {
    if (engine::GameObject* g = FindInScene("CAR/Leaves/Leaves" + std::to_string(k)))
      if (auto* ps = g->GetComponent<engine::ParticleSystem>()) {
        ps->looping = true;  // keep them flying for the whole run
        ps->Play();
      }
    if (engine::GameObject* g = FindInScene("CAR/Sparkles/sp" + std::to_string(k)))
      if (auto* ps = g->GetComponent<engine::ParticleSystem>()) {
        ps->emission.enabled = true;
        ps->Play();
      }
  }
  for (int k = 1; k <= 2; ++k)
    if (engine::GameObject* g = FindInScene("CAR/Wheel" + std::to_string(k) + "/psDirt"))
      if (auto* ps = g->GetComponent<engine::ParticleSystem>()) {
        ps->emission.enabled = true;
        ps->Play();
      }
  // The fuel pump brought out and held at the tank: it docks and tanks.
  bramblet::Gameplay::Instance()->Fuel();
  w.world.Step();
  engine::GameObject* pump = bramblet::FindEvenHidden("Tools/GasPump");
  auto* gas = pump ? pump->GetComponent<bramblet::GasPump>() : nullptr;
  engine::GameObject* tank = bramblet::FindInScene("CAR/Mask/FuelTank");
  if (gas && tank && gas->NozzleTip.Get()) {
    const engine::Vector3 tip = gas->NozzleTip.Get()->transform()->position() - pump->transform()->position();
    pump->transform()->SetPosition(tank->transform()->position() - tip);
  }
  w.world.Advance(1.0, 1.0 / 60);
  if (!gas || !gas->bTanking) state.SkipWithError("the fuel pump did not dock");
  for (auto _ : state) w.world.Step(1.0 / 60);
}

// The screen point (origin bottom left, as the hit test takes it) of the first wheel's mud.
engine::Vector2 MudPoint() {
  engine::GameObject* mud = bramblet::FindInScene("CAR/Wheel1/AnimationHolder/Mask/Wheel/WheelDirt01");
  if (!mud) return {};
  const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(mud->transform()->position());
  return {s.x, s.y};
}

void BM_EngineHitTest(benchmark::State& state) {
  ToolWash w;
  const engine::Vector2 at = MudPoint();
  std::vector<engine::RaycastResult> hits;
  for (auto _ : state) {
    engine::EventSystem::current()->RaycastAll(at, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}

void BM_ToolHitTest(benchmark::State& state) {
  ToolWash w;
  bramblet::Gameplay::Instance()->WheelBrush();
  w.world.Step();
  engine::GameObject* tool = bramblet::FindEvenHidden("Tools/WheelBrush");
  auto* brush = tool ? tool->GetComponent<bramblet::WheelBrush>() : nullptr;
  if (!brush) {
    state.SkipWithError("no wheel brush");
    return;
  }
  const engine::Vector2 at = MudPoint();
  brush->x = at.x;
  brush->y = at.y;
  if (!brush->FirstUnderPointer("WheelDirt")) state.SkipWithError("the brush finds no mud at the wheel");
  for (auto _ : state) benchmark::DoNotOptimize(brush->FirstUnderPointer("WheelDirt"));
}

void BM_LoadMainScene(benchmark::State& state) {
  TestWorld world(Tiny());
  for (auto _ : state) {
    world.LoadScene("MainScene");
    world.Step();
  }
}

void BM_LoadGameplay(benchmark::State& state) {
  TestWorld world(Tiny());
  for (auto _ : state) {
    world.LoadScene("Gameplay");
    world.Step();
  }
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoseDragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoseDragFrameFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullWashFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolEffectsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadGameplay)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
