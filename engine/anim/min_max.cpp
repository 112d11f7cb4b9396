/*
 * Parses JSON into a constant or a min/max range, trying each accepted form in turn. The output is
 * assigned only on success, so a rejected value leaves the caller's earlier value intact.
 */
#include "engine/anim/min_max.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/field_codec.h"

namespace engine {

bool MinMaxFloat::Read(const nlohmann::json& j, MinMaxFloat& out) {
  if (j.is_number()) {
    out = MinMaxFloat(j.get<float>());
    return true;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = MinMaxFloat(j[0].get<float>(), j[1].get<float>());
    return true;
  }
  if (j.is_object()) {
    auto lo = j.find("min"), hi = j.find("max");
    // The size test rejects objects that carry extra keys besides the two bounds.
    if (lo == j.end() || hi == j.end() || !lo->is_number() || !hi->is_number() || j.size() != 2) return false;
    out = MinMaxFloat(lo->get<float>(), hi->get<float>());
    return true;
  }
  return false;
}

bool MinMaxColor::Read(const nlohmann::json& j, MinMaxColor& out) {
  Color a, b;
  if (j.is_object() && j.contains("min")) {
    auto lo = j.find("min"), hi = j.find("max");
    if (hi == j.end() || j.size() != 2 || !ReadColor(*lo, a) || !ReadColor(*hi, b)) return false;
    out = MinMaxColor(a, b);
    return true;
  }
  // The first element decides: [[1, 0, 0], [0, 0, 1]] is a pair, while a list starting with a
  // number goes to ReadColor as one colour.
  if (j.is_array() && j.size() == 2 && (j[0].is_array() || j[0].is_string())) {
    if (!ReadColor(j[0], a) || !ReadColor(j[1], b)) return false;
    out = MinMaxColor(a, b);
    return true;
  }
  if (!ReadColor(j, a)) return false;
  out = MinMaxColor(a);
  return true;
}

}  // namespace engine
