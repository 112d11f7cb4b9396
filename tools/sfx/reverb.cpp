/*
 * Adds space to a signal with delay lines used as ring buffers. Reverb sums parallel combs and
 * runs the sum through all-passes in series; Echo is one line with a low-pass inside its feedback
 * loop. State carries over between calls, so samples must arrive in order.
 */
#include "tools/sfx/reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/common/pcm.h"

namespace sound {

// Feedback stays within 0.7 to 0.98, below 1 so the tail dies away; roomSize 0.5 gives 0.84.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0))),
      damping_(static_cast<float>(0.2 + 0.6 * std::clamp(damping, 0.0, 1.0))) {
  for (std::size_t length : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) {
    Comb c;
    c.line.assign(length, 0.0f);
    combs_.push_back(std::move(c));
  }
  for (std::size_t length : {556u, 441u, 341u}) {
    AllPass a;
    a.line.assign(length, 0.0f);
    allPasses_.push_back(std::move(a));
  }
}

float Reverb::Process(float x) {
  const float in = x * 0.05f;
  float out = 0.0f;
  for (Comb& c : combs_) {
    const float y = c.line[c.pos];
    c.store = y * (1.0f - damping_) + c.store * damping_;
    c.line[c.pos] = in + c.store * feedback_;
    c.pos = c.pos + 1 == c.line.size() ? 0 : c.pos + 1;
    out += y;
  }
  for (AllPass& a : allPasses_) {
    const float buffered = a.line[a.pos];
    a.line[a.pos] = out + buffered * 0.5f;
    a.pos = a.pos + 1 == a.line.size() ? 0 : a.pos + 1;
    out = buffered - out;
  }
  return out;
}

// The line holds at least one sample, because Process reads it without checking.
Echo::Echo(double delaySeconds, double feedback, double toneHz)
    : line_(std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * kSampleRate)), 0.0f),
      feedback_(static_cast<float>(std::clamp(feedback, 0.0, 0.95))),
      a_(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * toneHz / kSampleRate))) {}

float Echo::Process(float x) {
  const float delayed = line_[pos_];
  y_ += a_ * (delayed - y_);
  // Feeding back the filtered value makes each repeat duller than the last.
  line_[pos_] = x + y_ * feedback_;
  pos_ = pos_ + 1 == line_.size() ? 0 : pos_ + 1;
  return y_;
}

}  // namespace sound
