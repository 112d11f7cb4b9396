#pragma once
// Start values of particles: a constant, or a random pick between two constants made once
// per particle when it is emitted.
//
// Content writes a MinMaxFloat as 5, [2, 5] or {"min": 2, "max": 5}, and a MinMaxColor as a
// colour ([1, 0.5, 0, 1] or "#ff8800") or as {"min": colour, "max": colour} / [colour, colour].

#include <nlohmann/json_fwd.hpp>

#include "engine/math/math.h"

namespace engine {

struct MinMaxFloat {
  float min = 0;
  float max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  bool isConstant() const { return min == max; }
  // The value for a random number r in 0..1 (min at 0, max at 1).
  float Evaluate(float r) const { return min + (max - min) * r; }
  static bool Read(const nlohmann::json& j, MinMaxFloat& out);
};

struct MinMaxColor {
  Color min = Color::white();
  Color max = Color::white();
  MinMaxColor() = default;
  MinMaxColor(Color constant) : min(constant), max(constant) {}
  MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
  bool isConstant() const { return min == max; }
  // One random number blends every channel together, so the pick lies on the line between
  // the two colours.
  Color Evaluate(float r) const { return Color::Lerp(min, max, r); }
  static bool Read(const nlohmann::json& j, MinMaxColor& out);
};

}  // namespace engine
