/*
 * Stores keyframes for one or more float channels and samples them at a given time. The data lies
 * in parallel arrays: one entry per key for times, modes and auto flags, and channels_ entries per
 * key for values and tangents. Both AddKey forms and Read go through Insert, which keeps the keys
 * sorted with one key per time and refreshes the automatic tangents. Evaluate finds the key in
 * force with KeyIndexAt, and SampleSegment holds its value or blends towards the next key.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(int channels) : channels_(std::max(1, channels)) {}

AnimationCurve AnimationCurve::Constant(float value) {
  AnimationCurve c(1);
  c.AddKey(0.0f, value);
  return c;
}

AnimationCurve AnimationCurve::Line(float t0, float v0, float t1, float v1) {
  AnimationCurve c(1);
  c.AddKey(t0, v0);
  c.AddKey(t1, v1);
  return c;
}

void AnimationCurve::Clear() {
  times_.clear();
  values_.clear();
  inTangents_.clear();
  outTangents_.clear();
  modes_.clear();
  autoTangents_.clear();
}

void AnimationCurve::AddKey(float time, std::span<const float> values, KeyInterpolation mode) {
  Insert(time, values, mode, true, {}, {});
}

void AnimationCurve::AddKey(float time, std::span<const float> values, std::span<const float> inTangents,
                            std::span<const float> outTangents) {
  Insert(time, values, KeyInterpolation::Smooth, false, inTangents, outTangents);
}

// Adding at an existing time overwrites that key. Missing values and tangents become 0 and surplus
// ones are ignored. The time must not be NaN, which would break the order that the binary searches
// rely on.
void AnimationCurve::Insert(float time, std::span<const float> values, KeyInterpolation mode, bool autoTangents,
                            std::span<const float> inTangents, std::span<const float> outTangents) {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  auto it = std::lower_bound(times_.begin(), times_.end(), time);
  std::size_t k = static_cast<std::size_t>(it - times_.begin());
  bool replace = it != times_.end() && *it == time;
  if (!replace) {
    times_.insert(it, time);
    // Key k starts at k * ch, so key 2 of a three-channel curve occupies entries 6 to 8. All six
    // arrays must grow together, or later indices reach another key's data.
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(k * ch), ch, 0.0f);
    inTangents_.insert(inTangents_.begin() + static_cast<std::ptrdiff_t>(k * ch), ch, 0.0f);
    outTangents_.insert(outTangents_.begin() + static_cast<std::ptrdiff_t>(k * ch), ch, 0.0f);
    modes_.insert(modes_.begin() + static_cast<std::ptrdiff_t>(k), mode);
    autoTangents_.insert(autoTangents_.begin() + static_cast<std::ptrdiff_t>(k), 1);
  }
  modes_[k] = mode;
  autoTangents_[k] = autoTangents ? 1 : 0;
  for (std::size_t c = 0; c < ch; ++c) {
    values_[k * ch + c] = c < values.size() ? values[c] : 0.0f;
    inTangents_[k * ch + c] = c < inTangents.size() ? inTangents[c] : 0.0f;
    outTangents_[k * ch + c] = c < outTangents.size() ? outTangents[c] : 0.0f;
  }
  RefreshAutoTangents();
}

// An inner key's slope runs from its previous to its next neighbour: for keys (0, 0), (0.5, 1.2),
// (1, 1) the middle one gets (1 - 0) / (1 - 0) = 1. End keys get 0, so they are flat. The whole
// curve is gone through because a new key changes its neighbours' slopes.
void AnimationCurve::RefreshAutoTangents() {
  const std::size_t n = times_.size(), ch = static_cast<std::size_t>(channels_);
  for (std::size_t k = 0; k < n; ++k) {
    if (!autoTangents_[k]) continue;
    for (std::size_t c = 0; c < ch; ++c) {
      float slope = 0.0f;
      if (k > 0 && k + 1 < n) {
        float dt = times_[k + 1] - times_[k - 1];
        if (dt > 0) slope = (values_[(k + 1) * ch + c] - values_[(k - 1) * ch + c]) / dt;
      }
      inTangents_[k * ch + c] = slope;
      outTangents_[k * ch + c] = slope;
    }
  }
}

// Finds the last key at or before t. With keys at 0, 0.5 and 1, t = 0.5 gives 1 and t = 3 gives 2.
// A time before the first key also gives 0, and -1 means there are no keys.
int AnimationCurve::KeyIndexAt(float t) const {
  if (times_.empty()) return -1;
  auto it = std::upper_bound(times_.begin(), times_.end(), t);
  if (it == times_.begin()) return 0;
  return static_cast<int>(it - times_.begin()) - 1;
}

void AnimationCurve::SampleSegment(std::size_t k, float t, float* out, std::size_t count) const {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  const float* a = &values_[k * ch];
  // Holds the value after the last key, before the first and on a Constant key. The mode of the
  // segment's start key governs it; the next key's mode plays no part.
  if (k + 1 >= times_.size() || modes_[k] == KeyInterpolation::Constant || t <= times_[k]) {
    for (std::size_t c = 0; c < count; ++c) out[c] = a[c];
    return;
  }
  const float* b = &values_[(k + 1) * ch];
  float span = times_[k + 1] - times_[k];
  float s = span > 0 ? (t - times_[k]) / span : 1.0f;
  if (modes_[k] == KeyInterpolation::Linear) {
    for (std::size_t c = 0; c < count; ++c) out[c] = a[c] + (b[c] - a[c]) * s;
    return;
  }
  // Cubic Hermite blend. Tangents are slopes over time, so span scales them to the 0 to 1 range of
  // s. From (0, 0) to (0.5, 1.2) with tangents 0 and 1, t = 0.25 gives s = 0.5 and 0.5 * 1.2 -
  // 0.125 * 0.5 * 1 = 0.5375.
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  for (std::size_t c = 0; c < count; ++c)
    out[c] = h00 * a[c] + h10 * span * outTangents_[k * ch + c] + h01 * b[c] + h11 * span * inTangents_[(k + 1) * ch + c];
}

void AnimationCurve::Evaluate(float t, float* out) const {
  if (times_.empty()) {
    for (int c = 0; c < channels_; ++c) out[c] = 0.0f;
    return;
  }
  SampleSegment(static_cast<std::size_t>(KeyIndexAt(t)), t, out, static_cast<std::size_t>(channels_));
}

// Samples channel 0 alone, whatever the channel count, so one float is enough room.
float AnimationCurve::Evaluate(float t) const {
  if (times_.empty()) return 0.0f;
  float v;
  SampleSegment(static_cast<std::size_t>(KeyIndexAt(t)), t, &v, 1);
  return v;
}

namespace {

bool ReadNumbers(const nlohmann::json& j, int channels, float* out) {
  if (j.is_number()) {
    if (channels != 1) return false;
    out[0] = j.get<float>();
    return true;
  }
  if (j.is_boolean()) {
    if (channels != 1) return false;
    out[0] = j.get<bool>() ? 1.0f : 0.0f;
    return true;
  }
  if (!j.is_array() || static_cast<int>(j.size()) != channels) return false;
  for (int c = 0; c < channels; ++c) {
    if (!j[static_cast<std::size_t>(c)].is_number()) return false;
    out[c] = j[static_cast<std::size_t>(c)].get<float>();
  }
  return true;
}

}  // namespace

bool AnimationCurve::Read(const nlohmann::json& j, int channels, AnimationCurve& out, std::string& error,
                          KeyInterpolation defaultMode) {
  // The old curve is replaced at once, so after a failure out holds just the keys read so far.
  // Keys may come in any order, and an empty list succeeds with a curve that evaluates to 0.
  out = AnimationCurve(channels);
  std::vector<float> v(static_cast<std::size_t>(out.channels_)), in(v.size()), outT(v.size());
  if (j.is_number()) {
    if (channels != 1) {
      error = "a constant curve has one channel";
      return false;
    }
    out.AddKey(0.0f, j.get<float>());
    return true;
  }
  if (!j.is_array()) {
    error = "a curve is a number or a list of keys";
    return false;
  }
  for (const auto& key : j) {
    float time = 0;
    KeyInterpolation mode = defaultMode;
    const nlohmann::json* value = nullptr;
    const nlohmann::json* inTan = nullptr;
    const nlohmann::json* outTan = nullptr;
    if (key.is_array() && key.size() == 2 && key[0].is_number()) {
      time = key[0].get<float>();
      value = &key[1];
    } else if (key.is_object()) {
      auto t = key.find("time");
      auto val = key.find("value");
      if (t == key.end() || !t->is_number() || val == key.end()) {
        error = "a key needs a numeric \"time\" and a \"value\"";
        return false;
      }
      time = t->get<float>();
      value = &*val;
      if (auto m = key.find("interpolation"); m != key.end()) {
        bool known = false;
        if (m->is_string())
          for (const auto& [mv, name] : EnumNames<KeyInterpolation>::values)
            if (m->get<std::string>() == name) {
              mode = mv;
              known = true;
            }
        if (!known) {
          error = "unknown interpolation " + m->dump() + " (linear, constant or smooth)";
          return false;
        }
      }
      if (auto i = key.find("inTangent"); i != key.end()) inTan = &*i;
      if (auto o = key.find("outTangent"); o != key.end()) outTan = &*o;
    } else {
      error = "a key is {\"time\": t, \"value\": v} or [t, v]";
      return false;
    }
    if (!std::isfinite(time)) {
      error = "a key time must be a finite number";
      return false;
    }
    if (!ReadNumbers(*value, out.channels_, v.data())) {
      error = "key at " + std::to_string(time) + ": expected " + std::to_string(out.channels_) + " number(s), got " +
              value->dump();
      return false;
    }
    // One given tangent is enough to make the key Smooth with fixed tangents; the other becomes 0
    // and the key's mode is not used. The buffers are reused from key to key, so they are cleared
    // first.
    if (inTan || outTan) {
      std::fill(in.begin(), in.end(), 0.0f);
      std::fill(outT.begin(), outT.end(), 0.0f);
      if ((inTan && !ReadNumbers(*inTan, out.channels_, in.data())) ||
          (outTan && !ReadNumbers(*outTan, out.channels_, outT.data()))) {
        error = "key at " + std::to_string(time) + ": tangents need one number per channel";
        return false;
      }
      out.AddKey(time, v, in, outT);
    } else {
      out.AddKey(time, v, mode);
    }
  }
  return true;
}

}  // namespace engine
