/*
 * Measures and finishes sample buffers: levels, gain, trimming, fades, mono mix-down and loop
 * cutting. Apart from MixToMono and CutLoop, which build a new buffer, the editing functions
 * change the one they are given. Samples are interleaved, so code that works in time steps by
 * frame and multiplies by the channel count, while level code simply runs over all values. Fades
 * scale whatever is at the ends, so trimming has to come before them or it would cut the faded
 * edges off again.
 */
#include "tools/common/pcm_edit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

double DbToLinear(double db) { return std::pow(10.0, db / 20.0); }

// Silence has no finite logarithm, so it gets a floor of -200 dB that can still be compared and
// printed.
double LinearToDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0; }

float Peak(const Pcm& pcm) {
  float peak = 0.0f;
  for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

double Rms(const Pcm& pcm) {
  if (pcm.samples.empty()) return 0.0;
  double sum = 0.0;
  // Summed in double, because a float total would lose small squares over a long buffer.
  for (float s : pcm.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(pcm.samples.size()));
}

void ApplyGain(Pcm& pcm, float gain) {
  for (float& s : pcm.samples) s *= gain;
}

float NormalisingGain(const Pcm& pcm, double peakDb, double maxRmsDb) {
  const float peak = Peak(pcm);
  if (peak <= 0.0f) return 1.0f;
  // The smaller of two gains wins. With peak 0.5, RMS 0.25 and targets of 0.5 and 0.1 in linear
  // terms, the peak allows 1.0 but the RMS only 0.4, so 0.4 is used.
  double gain = DbToLinear(peakDb) / peak;
  const double rms = Rms(pcm);
  if (rms > 0.0) gain = std::min(gain, DbToLinear(maxRmsDb) / rms);
  return static_cast<float>(gain);
}

// With the default cap of 0 dB the RMS has no effect for peak targets up to 0 dB, since an RMS
// cannot exceed its peak.
float Normalise(Pcm& pcm, double peakDb, double maxRmsDb) {
  const float gain = NormalisingGain(pcm, peakDb, maxRmsDb);
  ApplyGain(pcm, gain);
  return gain;
}

void TrimSilence(Pcm& pcm, float threshold, std::size_t leadFrames) {
  const std::size_t frames = pcm.Frames();
  const auto ch = static_cast<std::size_t>(pcm.channels);
  auto loud = [&](std::size_t frame) {
    for (std::size_t c = 0; c < ch; ++c)
      if (std::fabs(pcm.samples[frame * ch + c]) >= threshold) return true;
    return false;
  };
  std::size_t first = 0;
  while (first < frames && !loud(first)) ++first;
  // Also catches an empty buffer, for which frames - 1 below would wrap around.
  if (first == frames) {
    pcm.samples.clear();
    return;
  }
  std::size_t last = frames - 1;
  while (last > first && !loud(last)) --last;
  // Compared before subtracting because the values are unsigned: a loud frame at 100 with a lead
  // of 30 gives 70, and one at 20 gives 0.
  first = first > leadFrames ? first - leadFrames : 0;
  // The tail goes first; erasing the front would shift the frames and make last point at the wrong
  // place.
  pcm.samples.erase(pcm.samples.begin() + static_cast<std::ptrdiff_t>((last + 1) * ch), pcm.samples.end());
  pcm.samples.erase(pcm.samples.begin(), pcm.samples.begin() + static_cast<std::ptrdiff_t>(first * ch));
}

namespace {

// Rises from 0 at i = 0 to 1 at i = n without a corner at either end.
float RaisedCosine(std::size_t i, std::size_t n) {
  // n must not be 0. Both fades ensure this: FadeIn's loop does not run for 0 frames, and FadeOut
  // passes at least 1.
  const double x = static_cast<double>(i) / static_cast<double>(n);
  return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
}

}  // namespace

void FadeIn(Pcm& pcm, std::size_t frames) {
  const auto ch = static_cast<std::size_t>(pcm.channels);
  frames = std::min(frames, pcm.Frames());
  for (std::size_t i = 0; i < frames; ++i) {
    // The first frame becomes 0 and the last faded one stays just under 1, so the untouched frame
    // after it continues the curve.
    const float g = RaisedCosine(i, frames);
    for (std::size_t c = 0; c < ch; ++c) pcm.samples[i * ch + c] *= g;
  }
}

void FadeOut(Pcm& pcm, std::size_t frames) {
  const auto ch = static_cast<std::size_t>(pcm.channels);
  const std::size_t total = pcm.Frames();
  frames = std::min(frames, total);
  for (std::size_t i = 0; i < frames; ++i) {
    // The very last frame lands on exactly zero.
    const float g = RaisedCosine(i, frames - 1 > 0 ? frames - 1 : 1);
    const std::size_t frame = total - 1 - i;
    for (std::size_t c = 0; c < ch; ++c) pcm.samples[frame * ch + c] *= g;
  }
}

Pcm MixToMono(const Pcm& pcm) {
  Pcm mono;
  mono.sampleRate = pcm.sampleRate;
  mono.channels = 1;
  const auto ch = static_cast<std::size_t>(pcm.channels);
  const std::size_t frames = pcm.Frames();
  mono.samples.resize(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < ch; ++c) sum += pcm.samples[i * ch + c];
    // Averaging keeps the sum within the range of the inputs, though channels of opposite sign
    // cancel out.
    mono.samples[i] = sum / static_cast<float>(ch);
  }
  return mono;
}

Pcm CutLoop(const Pcm& render, std::size_t start, std::size_t period, std::size_t crossfade) {
  const auto ch = static_cast<std::size_t>(render.channels);
  Pcm loop;
  loop.sampleRate = render.sampleRate;
  loop.channels = render.channels;
  // The clamps depend on each other and must stay in this order: period needs the final start, and
  // crossfade needs both. A render that is too short thus yields a shorter loop, not a read past
  // its end.
  start = std::min(start, render.Frames());
  period = std::min(period, render.Frames() - start);
  crossfade = std::min({crossfade, start, period});
  loop.samples.assign(render.samples.begin() + static_cast<std::ptrdiff_t>(start * ch),
                      render.samples.begin() + static_cast<std::ptrdiff_t>((start + period) * ch));
  // Frame period - crossfade + i moves from the render's own end of the period towards the
  // frames that precede `start`, which are what the render played right before frame 0.
  for (std::size_t i = 0; i < crossfade; ++i) {
    // The weight ends on exactly 1, so the loop's last frame equals render frame start - 1, whose
    // successor is the loop's frame 0. A crossfade of 4 gives 0.25, 0.5, 0.75 and 1.
    const float w = static_cast<float>(i + 1) / static_cast<float>(crossfade);
    const std::size_t dst = period - crossfade + i;
    const std::size_t before = start - crossfade + i;
    for (std::size_t c = 0; c < ch; ++c) {
      float& s = loop.samples[dst * ch + c];
      s = s * (1.0f - w) + render.samples[before * ch + c] * w;
    }
  }
  return loop;
}

double LoopSeamRatio(const Pcm& pcm) {
  constexpr std::size_t kWindow = 100;
  const auto ch = static_cast<std::size_t>(pcm.channels);
  const std::size_t frames = pcm.Frames();
  // Each window spans 101 frames, so 202 is the least at which the two do not overlap.
  if (frames < 2 * kWindow + 2) return 0.0;
  auto at = [&](std::size_t frame, std::size_t c) { return pcm.samples[frame * ch + c]; };
  double worst = 0.0;
  for (std::size_t c = 0; c < ch; ++c) {
    double local = 0.0;
    for (std::size_t i = 1; i <= kWindow; ++i) {
      local = std::max(local, static_cast<double>(std::fabs(at(i, c) - at(i - 1, c))));
      local = std::max(local, static_cast<double>(std::fabs(at(frames - i, c) - at(frames - i - 1, c))));
    }
    const double seam = std::fabs(at(0, c) - at(frames - 1, c));
    // Measured against local movement, a step of 0.3 beside steps of up to 0.1 gives 3, while the
    // same step in a bright, busy sound may give less than 1.
    if (local > 0.0) worst = std::max(worst, seam / local);
  }
  return worst;
}

}  // namespace sound
