// The instruments' latency and touch cost, in the headless world with the real scenes.
//   BM_PianoKeyToSound       a finger lands on a piano key: frames (and ms) until the mixer's
//                            output holds a non-silent sample (goal: the same frame; on a
//                            device one audio period more)
//   BM_KeyboardGlide         one frame of the 88-key keyboard with ten fingers gliding across
//                            the keys, against an idle frame measured in the same run:
//                            x_idle = glide / idle (goal 1.5 or less), allocs per glide frame
//                            (goal 0)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "games/music/piano_game.h"
#include "games/music/piano_touch_script.h"
#include "tests/support/alloc/allocation_counter.h"
#include "tests/support/test_world.h"

namespace {

using engine::AudioSystem;
using Clock = std::chrono::steady_clock;

engine::test::TestWorldOptions Options(int w, int h) {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = w;
  o.screenHeight = h;
  return o;
}

bool Sounding(std::size_t from) {
  const std::vector<float>& pcm = AudioSystem::RenderedSamples();
  for (std::size_t i = from; i < pcm.size(); ++i)
    if (std::fabs(pcm[i]) > 1e-4f) return true;
  return false;
}

void BM_PianoKeyToSound(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::test::TestWorld world(Options(640, 360));
  world.LoadScene("piano");
  world.Advance(0.3);
  auto* game = world.Find("Piano")->GetComponent<music::PianoGame>();
  engine::GameObject* key = game->KeyOf(1);
  engine::Vector3 top = key->transform()->position();
  engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({top.x, top.y - 450, 0});
  const engine::Vector2 at{s.x, 360 - s.y};
  AudioSystem::SetRecording(true);
  double frames = 0, samples = 0;
  int presses = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto* src : world.Find("AudioSources")->GetComponents<engine::AudioSource>()) src->Stop();
    world.Advance(0.1);
    AudioSystem::ClearRenderedSamples();
    state.ResumeTiming();
    world.FingerDown(1, at);
    int n = 0;
    do {
      world.Step();
      ++n;
    } while (!Sounding(0) && n < 30);
    state.PauseTiming();
    // Where in the frames' audio the note begins.
    const std::vector<float>& pcm = AudioSystem::RenderedSamples();
    std::size_t first = 0;
    while (first < pcm.size() && std::fabs(pcm[first]) <= 1e-4f) ++first;
    frames += n;
    samples += static_cast<double>(first / 2);
    ++presses;
    world.FingerUp(1);
    world.Step();
    state.ResumeTiming();
  }
  AudioSystem::SetRecording(false);
  state.counters["frames"] = frames / presses;
  state.counters["ms_into_audio"] = samples / presses * 1000.0 / AudioSystem::Frequency();
}

void BM_KeyboardGlide(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::test::TestWorld world(Options(1280, 800));
  world.LoadScene("Keyboard");
  world.Advance(0.2);
  auto* kb = world.Find("Keyboard")->GetComponent<music::PianoTouchScript>();
  // The idle frame: nothing touches the keyboard.
  constexpr int kIdle = 60;
  auto t0 = Clock::now();
  for (int i = 0; i < kIdle; ++i) world.Step();
  const double idle = std::chrono::duration<double>(Clock::now() - t0).count() / kIdle;
  // Ten fingers on the lower halves, gliding right and back over three keys each.
  for (int f = 0; f < 10; ++f) world.FingerDown(f + 1, {60.0f + f * 120, 700});
  world.Step();
  ResetAllocationCount();
  double x = 0, dir = 1;
  long frames = 0;
  double glide = 0;
  for (auto _ : state) {
    x += dir * 9;
    if (x > 380 || x < 0) dir = -dir;
    for (int f = 0; f < 10; ++f) world.FingerMove(f + 1, {60.0f + f * 120 + static_cast<float>(x) / 3, 700});
    auto t = Clock::now();
    SetAllocationCounting(true);
    world.Step();
    SetAllocationCounting(false);
    glide += std::chrono::duration<double>(Clock::now() - t).count();
    ++frames;
  }
  state.counters["x_idle"] = glide / static_cast<double>(frames) / idle;
  state.counters["idle_ms"] = idle * 1000.0;
  state.counters["allocs"] = static_cast<double>(AllocationCount()) / static_cast<double>(frames);
  int held = 0;
  for (bool h : kb->playedSound) held += h;
  state.counters["held"] = held;
}

}  // namespace

BENCHMARK(BM_PianoKeyToSound)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyboardGlide)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
