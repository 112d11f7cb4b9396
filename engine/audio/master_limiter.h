#pragma once
// MasterLimiter: the last stage of the mix. Many voices started together (two button sounds in
// quick succession, a chord on the keyboard under ten fingers) can sum above full scale, and a
// sample beyond ±1 clips hard in every integer output. The limiter keeps the interleaved stereo
// output within ±kCeiling: where a frame would pass it, the gain drops at once to exactly what
// fits (no look-ahead, so no added latency), then recovers towards 1 with a release time of
// kReleaseSeconds. Both channels share one gain, so the stereo image does not move. Below the
// ceiling, and once recovered, samples pass unchanged.

#include <cstddef>

namespace engine {

class MasterLimiter {
 public:
  static constexpr float kCeiling = 0.98f;         // about -0.18 dBFS
  static constexpr float kReleaseSeconds = 0.05f;  // time constant of the gain's recovery

  explicit MasterLimiter(int frequency = 44100);

  // Limits `frames` interleaved stereo frames in place.
  void Process(float* stereo, std::size_t frames);

  float gain() const { return static_cast<float>(gain_); }

 private:
  // In double: near 1 a float's step is too coarse for the recovery's last millionths.
  double gain_ = 1.0;
  double releaseKeep_ = 0.0;  // the part of the gain's distance from 1 kept per frame
};

}  // namespace engine
