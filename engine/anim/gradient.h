#pragma once
// Gradient: a colour over a 0..1 parameter (a particle's age as a fraction of its lifetime),
// made of colour keys (r, g, b) and alpha keys, each interpolated linearly and held beyond
// the first and last key. Without colour keys the colour is white; without alpha keys the
// alpha is 1. Evaluating allocates nothing.
//
// Content writes {"colorKeys": [{"time": 0, "color": [1, 1, 1]}, ...],
//                 "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}
// or, when colour and alpha change together, a list [{"time": 0, "color": [1, 1, 1, 1]}, ...].

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/math.h"

namespace engine {

class Gradient {
 public:
  struct ColorKey {
    float time = 0;
    Color color;  // r, g, b used
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
  };

  Gradient() = default;
  // A two-key gradient from one colour (alpha included) to another.
  static Gradient Between(Color from, Color to);

  // Replaces the keys; each list is sorted by time.
  void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

  // The colour at t (0..1; clamped by holding the end keys).
  Color Evaluate(float t) const;

  static bool Read(const nlohmann::json& j, Gradient& out, std::string& error);

 private:
  std::vector<ColorKey> colorKeys_;
  std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
