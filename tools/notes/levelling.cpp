/*
 * Measures how loud notes are and works out gains that smooth the steps between neighbouring keys.
 * A straight line is fitted through loudness over key, and a note's distance from that line,
 * clamped, becomes its linear gain. Neither function keeps any state.
 */
#include "tools/notes/levelling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sound {

double AttackLoudnessDb(const std::vector<float>& mono, int sampleRate, double seconds) {
  const std::size_t n = std::min(mono.size(), static_cast<std::size_t>(seconds * sampleRate));
  if (n == 0) return -200.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(mono[i]) * mono[i];
  const double rms = std::sqrt(sum / static_cast<double>(n));
  // The logarithm of zero is minus infinity, so digital silence gets the same -200 floor as an
  // empty note.
  return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

std::vector<float> EvenedGains(const std::vector<int>& keys, const std::vector<double>& loudnessDb,
                               double maxCorrectionDb) {
  const std::size_t n = std::min(keys.size(), loudnessDb.size());
  std::vector<float> gains(keys.size(), 1.0f);
  if (n < 2) return gains;
  double meanKey = 0.0, meanDb = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    meanKey += keys[i];
    meanDb += loudnessDb[i];
  }
  meanKey /= static_cast<double>(n);
  meanDb /= static_cast<double>(n);
  double sxx = 0.0, sxy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sxx += (keys[i] - meanKey) * (keys[i] - meanKey);
    sxy += (keys[i] - meanKey) * (loudnessDb[i] - meanDb);
  }
  if (sxx <= 0.0) return gains;
  const double slope = sxy / sxx;
  for (std::size_t i = 0; i < n; ++i) {
    const double trend = meanDb + slope * (keys[i] - meanKey);
    // A note 3 dB under the trend gets +3 dB, a factor of about 1.41.
    const double correction = std::clamp(trend - loudnessDb[i], -maxCorrectionDb, maxCorrectionDb);
    gains[i] = static_cast<float>(std::pow(10.0, correction / 20.0));
  }
  return gains;
}

}  // namespace sound
