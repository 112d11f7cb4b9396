#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterLimiter::MasterLimiter(int frequency)
    : releaseKeep_(std::exp(-1.0 / (kReleaseSeconds * static_cast<double>(std::max(frequency, 1))))) {}

void MasterLimiter::Process(float* stereo, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    float& left = stereo[2 * i];
    float& right = stereo[2 * i + 1];
    // Recover first, so a frame that needs less reduction than the last one gets it.
    if (gain_ < 1.0) {
      gain_ = 1.0 - (1.0 - gain_) * releaseKeep_;
      if (gain_ > 1.0 - 1e-7) gain_ = 1.0;
    }
    const double peak = std::max(std::fabs(left), std::fabs(right));
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    if (gain_ < 1.0) {
      left = static_cast<float>(left * gain_);
      right = static_cast<float>(right * gain_);
    }
  }
}

}  // namespace engine
