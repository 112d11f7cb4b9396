#pragma once
// AnimationCurve: keyframes of one or more float channels over time (a position has three, a
// colour four). Between key k and key k+1 the curve follows key k's interpolation:
//   Linear    straight line between the two values
//   Constant  holds key k's value until key k+1's time (a step)
//   Smooth    cubic Hermite through both values with key k's out-tangent and key k+1's
//             in-tangent (value units per second); keys added without tangents get automatic
//             ones: the slope between their neighbours, flat at the first and the last key.
// Before the first key the curve holds the first value, after the last key the last value.
// Sampling allocates nothing.
//
// Content writes a curve as a number (a constant), or as a list of keys:
//   [{"time": 0, "value": 1}, {"time": 0.5, "value": 0, "interpolation": "constant"},
//    {"time": 1, "value": [0, 2], "inTangent": [0, 0], "outTangent": [1, 1]}]
//   or as pairs [[0, 1], [1, 0]] (linear).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/enum_names.h"

namespace engine {

enum class KeyInterpolation : std::uint8_t { Linear, Constant, Smooth };

template <> struct EnumNames<KeyInterpolation> {
  static constexpr std::pair<KeyInterpolation, const char*> values[] = {
      {KeyInterpolation::Linear, "linear"}, {KeyInterpolation::Constant, "constant"}, {KeyInterpolation::Smooth, "smooth"}};
};

class AnimationCurve {
 public:
  explicit AnimationCurve(int channels = 1);
  // A one-channel curve that is `value` everywhere.
  static AnimationCurve Constant(float value);
  // A one-channel straight line from (t0, v0) to (t1, v1), held outside.
  static AnimationCurve Line(float t0, float v0, float t1, float v1);

  int channels() const { return channels_; }
  std::size_t keyCount() const { return times_.size(); }
  bool empty() const { return times_.empty(); }
  float keyTime(std::size_t i) const { return times_[i]; }
  const float* keyValues(std::size_t i) const { return &values_[i * static_cast<std::size_t>(channels_)]; }
  KeyInterpolation keyInterpolation(std::size_t i) const { return modes_[i]; }
  // Time of the last key (0 when there are none), in seconds.
  float duration() const { return times_.empty() ? 0.0f : times_.back(); }

  // Adds a key (values: one per channel). Keys are kept in time order; a key at the time of an
  // existing key replaces it. With Smooth the tangents are automatic.
  void AddKey(float time, std::span<const float> values, KeyInterpolation mode = KeyInterpolation::Linear);
  // Adds a Smooth key with explicit tangents (one per channel, value units per second).
  void AddKey(float time, std::span<const float> values, std::span<const float> inTangents,
              std::span<const float> outTangents);
  void AddKey(float time, float value, KeyInterpolation mode = KeyInterpolation::Linear) {
    AddKey(time, std::span<const float>(&value, 1), mode);
  }
  void Clear();

  // Channel 0 at time t (seconds); 0 for a curve without keys.
  float Evaluate(float t) const;
  // Every channel at time t into out[0 .. channels-1]; zeros for a curve without keys.
  void Evaluate(float t, float* out) const;
  // Index of the last key at or before t (0 before the first key); -1 without keys.
  int KeyIndexAt(float t) const;

  // Reads keys written as described above. Every key must give `channels` numbers (a bare
  // number or a bool for one channel); keys without an "interpolation" take defaultMode.
  // False with a message on a malformed list.
  static bool Read(const nlohmann::json& j, int channels, AnimationCurve& out, std::string& error,
                   KeyInterpolation defaultMode = KeyInterpolation::Linear);

 private:
  void Insert(float time, std::span<const float> values, KeyInterpolation mode, bool autoTangents,
              std::span<const float> inTangents, std::span<const float> outTangents);
  void RefreshAutoTangents();
  void SampleSegment(std::size_t k, float t, float* out, std::size_t count) const;  // channels 0..count-1

  int channels_;
  std::vector<float> times_;
  std::vector<float> values_;       // keyCount * channels
  std::vector<float> inTangents_;   // keyCount * channels
  std::vector<float> outTangents_;  // keyCount * channels
  std::vector<KeyInterpolation> modes_;
  std::vector<std::uint8_t> autoTangents_;
};

}  // namespace engine
