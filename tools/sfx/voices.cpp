/*
 * Mixes synthesised tones and filtered noise into a track, and processes whole tracks in place.
 * Bells and bubbles are settings handed to AddTone, which, like AddNoise, starts with fresh
 * oscillators and filters, adds to what the track already holds and stops at its end. Nothing here
 * lengthens a track, so it must be made long enough first. Whole-track passes affect only what was
 * mixed in before them.
 */
#include "tools/sfx/voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/common/pcm.h"
#include "tools/sfx/filter.h"
#include "tools/sfx/reverb.h"

namespace sound {

std::size_t FrameAt(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

Track MakeTrack(double seconds) { return Track(FrameAt(seconds), 0.0f); }

namespace {

// Gain of the fade that ends a voice cut off at `length`: 30 ms, or a fifth of a short voice.
float EndFade(double t, double length) {
  // A 0.1 s voice fades over its last 20 ms; from 0.15 s upwards the 30 ms cap applies.
  const double fade = std::min(0.03, 0.2 * length);
  if (t >= length) return 0.0f;
  if (t > length - fade) return static_cast<float>((length - t) / fade);
  return 1.0f;
}

}  // namespace

void AddTone(Track& track, double at, const Tone& tone) {
  Oscillator osc(tone.wave);
  Oscillator vibrato(Wave::Sine);
  StateVariableFilter lowpass;
  if (tone.lowpassHz > 0.0) lowpass.Set(tone.lowpassHz, 0.707);
  const std::size_t first = FrameAt(at);
  const std::size_t count = FrameAt(tone.length);
  const double ratio = tone.startHz > 0.0 ? tone.endHz / tone.startHz : 1.0;
  for (std::size_t i = 0; i < count && first + i < track.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double hz = tone.startHz;
    // Equal times give equal pitch ratios: 400 to 800 Hz over 0.2 s passes 566 Hz at 0.1 s, then
    // holds 800. Without a glide, endHz applies from the first sample and startHz is ignored.
    if (tone.glide > 0.0) hz *= std::pow(ratio, std::min(1.0, t / tone.glide));
    else hz = tone.endHz;
    if (tone.vibratoSemitones > 0.0)
      hz *= std::pow(2.0, tone.vibratoSemitones * vibrato.Next(tone.vibratoHz) / 12.0);
    float v = osc.Next(hz);
    if (tone.lowpassHz > 0.0) v = lowpass.Lowpass(v);
    track[first + i] += tone.amp * v * AttackDecay(t, tone.attack, tone.decay) * EndFade(t, tone.length);
  }
}

void AddBell(Track& track, double at, double hz, float amp, double decay, double brightness) {
  struct Partial {
    double ratio;
    double level;
    double decayScale;
  };
  static constexpr Partial partials[] = {{1.0, 1.0, 1.0}, {2.756, 0.30, 0.45}, {5.404, 0.12, 0.22}, {8.933, 0.05, 0.12}};
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // Drops very high partials: a 2000 Hz bell loses the one at 17866 Hz but keeps 10808 Hz.
    if (f > 16000.0) continue;
    Tone tone;
    tone.startHz = tone.endHz = f;
    tone.attack = 0.0015;
    tone.decay = decay * p.decayScale;
    // Upper partials decay faster, so they also get shorter tones; a decay of 0.5 s gives the
    // fundamental 4 s.
    tone.length = std::min(8.0 * tone.decay, 6.0);
    tone.amp = static_cast<float>(amp * p.level * (p.ratio == 1.0 ? 1.0 : brightness));
    if (tone.amp > 0.0f) AddTone(track, at, tone);
  }
}

void AddBubble(Track& track, double at, double hz, double rise, double length, float amp) {
  Tone tone;
  tone.startHz = hz;
  tone.endHz = hz * rise;
  tone.glide = length;
  tone.attack = 0.002;
  tone.decay = length / 3.0;
  tone.length = length;
  tone.amp = amp;
  AddTone(track, at, tone);
}

void AddNoise(Track& track, double at, const NoiseBurst& burst) {
  Noise noise(burst.seed, burst.colour, burst.period);
  Oscillator wobble(Wave::Sine);
  Oscillator sweep(Wave::Sine);
  StateVariableFilter filter;
  const std::size_t first = FrameAt(at);
  const std::size_t count = FrameAt(burst.length);
  for (std::size_t i = 0; i < count && first + i < track.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Cutoff changes are cheap enough per sample, but every 16th sample is smooth enough.
    const float sweepNow = sweep.Next(burst.sweepHz);
    // The sweep oscillator still advances on every sample, which keeps its rate at sweepHz. Sample
    // 0 always sets the filter before its first use.
    if (i % 16 == 0) filter.Set(burst.cutoff.At(t) * std::pow(2.0, burst.sweepOctaves * sweepNow), burst.q);
    const auto out = filter.Process(noise.Next());
    const float v = burst.mode == FilterMode::Low ? out.low : burst.mode == FilterMode::Band ? out.band : out.high;
    // With a depth of 0.5 the gain swings between 1 and 0.5, starting at 0.75 where the sine is 0.
    const float am = 1.0f - static_cast<float>(burst.wobbleDepth) * 0.5f * (1.0f - wobble.Next(burst.wobbleHz));
    track[first + i] += burst.amp * v * am * static_cast<float>(burst.level.At(t)) * EndFade(t, burst.length);
  }
}

void AddReverb(Track& track, float mix, double roomSize, double damping) {
  Reverb reverb(roomSize, damping);
  // Process receives the dry sample before the sum overwrites it. The tail ends with the track, so
  // it needs room after the last voice.
  for (float& s : track) s += mix * reverb.Process(s);
}

void AddEcho(Track& track, float mix, double delaySeconds, double feedback, double toneHz) {
  Echo echo(delaySeconds, feedback, toneHz);
  for (float& s : track) s += mix * echo.Process(s);
}

void Saturate(Track& track, float drive) {
  float peak = 0.0f;
  for (float s : track) peak = std::max(peak, std::fabs(s));
  // A silent track has no peak to divide by and is left as it is.
  if (peak <= 0.0f) return;
  // Scaled to full scale first, so the drive alone decides how round the peaks get.
  const float in = drive / peak;
  // Brings the loudest sample to full scale whatever the input level. At drive 2, a sample at half
  // the peak comes out near 0.79. drive must be above zero.
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : track) s = std::tanh(in * s) * norm;
}

void Soften(Track& track, double cutoffHz) {
  StateVariableFilter lowpass;
  lowpass.Set(cutoffHz, 0.6);
  for (float& s : track) s = lowpass.Lowpass(s);
}

}  // namespace sound
