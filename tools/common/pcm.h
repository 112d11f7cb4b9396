#pragma once
// In-memory audio as the content tools pass it around: float samples, nominally in -1..1,
// interleaved when there is more than one channel.

#include <cstddef>
#include <vector>

namespace sound {

// Every generated sound uses this rate (Hz); the app's audio layer plays it without resampling.
inline constexpr int kSampleRate = 44100;

struct Pcm {
  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<float> samples;  // frames() * channels values, frame-major

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

// Converts between decibels relative to full scale and linear amplitude.
double DbToLinear(double db);
double LinearToDb(double linear);

}  // namespace sound
