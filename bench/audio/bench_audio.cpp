// Mixing cost of the audio module on the loopback device (one core, no sound card).
//
// "x_realtime" is CPU seconds spent per second of audio mixed: 0.05 means one second of sound
// costs 50 ms, 5 % of one core. "allocs" counts C++ heap allocations per iteration on the path
// a game takes every frame (it must stay 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "tests/support/alloc/allocation_counter.h"

namespace {

constexpr int kRate = 44100;
constexpr int kKeys = 88;
constexpr int kVoices = 2 * kKeys;

// A piano-like note: a few decaying harmonics of 220 Hz, two seconds.
std::shared_ptr<engine::AudioClip> NoteClip() {
  std::vector<float> samples(2 * kRate);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0.0;
    for (int h = 1; h <= 4; ++h) v += std::sin(2.0 * std::numbers::pi * 220.0 * h * t) / (h * h);
    samples[i] = static_cast<float>(0.2 * v * std::exp(-1.5 * t));
  }
  return engine::AudioClip::FromSamples("note", std::move(samples), kRate);
}

// The keyboard's voices: key k at 2^((k - 39) / 12), each key twice.
struct Keyboard {
  std::vector<std::unique_ptr<engine::AudioPlayer>> voices;
  explicit Keyboard(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    for (int i = 0; i < kVoices; ++i) {
      auto player = std::make_unique<engine::AudioPlayer>();
      player->SetClip(clip);
      player->SetLoop(loop);
      player->SetPitch(static_cast<float>(std::pow(2.0, ((i % kKeys) - 39) / 12.0)));
      player->SetVolume(0.4f);
      voices.push_back(std::move(player));
    }
  }
};

void StartSystem(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  if (!engine::AudioSystem::Init(engine::AudioBackend::Loopback)) state.SkipWithError("no loopback device");
}

void SetRealtimeCounter(benchmark::State& state, double audioSecondsPerIteration) {
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * audioSecondsPerIteration,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One second of audio with every voice of the keyboard sounding.
void BM_RenderSecond176Voices(benchmark::State& state) {
  StartSystem(state);
  {
    Keyboard keyboard(NoteClip(), /*loop=*/true);
    for (auto& v : keyboard.voices) v->Play();
    engine::AudioSystem::Render(0.1);
    for (auto _ : state) engine::AudioSystem::Render(1.0);
    SetRealtimeCounter(state, 1.0);
    int playing = 0;
    for (auto& v : keyboard.voices) playing += v->IsPlaying() ? 1 : 0;
    state.counters["playing"] = playing;
  }
  engine::AudioSystem::Shutdown();
}
BENCHMARK(BM_RenderSecond176Voices)->Unit(benchmark::kMillisecond);

// The same second with nothing playing: the fixed cost of the device.
void BM_RenderSecondSilence(benchmark::State& state) {
  StartSystem(state);
  for (auto _ : state) engine::AudioSystem::Render(1.0);
  SetRealtimeCounter(state, 1.0);
  engine::AudioSystem::Shutdown();
}
BENCHMARK(BM_RenderSecondSilence)->Unit(benchmark::kMillisecond);

// A frame of a glissando across the whole keyboard: every voice re-pitched, re-levelled and
// restarted, plus a one-shot, then 1/60 s mixed.
void BM_Strike176VoicesPerFrame(benchmark::State& state) {
  StartSystem(state);
  {
    const auto clip = NoteClip();
    auto click = engine::AudioClip::FromSamples("click", std::vector<float>(kRate / 4, 0.1f), kRate);
    Keyboard keyboard(clip, /*loop=*/false);
    engine::AudioPlayer effects;
    for (auto& v : keyboard.voices) v->Play();  // first plays upload the clip
    engine::AudioSystem::Render(1.0 / 60.0);
    long allocations = 0;
    float pitch = 1.0f;
    for (auto _ : state) {
      SetAllocationCounting(true);
      const long before = AllocationCount();
      pitch = pitch > 1.5f ? 0.75f : pitch * 1.01f;
      for (auto& v : keyboard.voices) {
        v->Stop();
        v->SetPitch(pitch);
        v->SetVolume(0.4f);
        v->Play();
      }
      effects.PlayOneShot(click, 0.5f);  // 15 overlap at 60 frames a second
      engine::AudioSystem::Render(1.0 / 60.0);
      allocations += AllocationCount() - before;
      SetAllocationCounting(false);
    }
    SetRealtimeCounter(state, 1.0 / 60.0);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  }
  engine::AudioSystem::Shutdown();
}
BENCHMARK(BM_Strike176VoicesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
