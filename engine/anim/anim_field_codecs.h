#pragma once
// How the animation value types are written in scene files, so that components can have
// editor fields of these types (the particle system does):
//   AnimationCurve  a number or a list of keys (see animation_curve.h), one channel
//   Gradient        see gradient.h
//   MinMaxFloat, MinMaxColor  see min_max.h
// Include this before registering a component with such fields.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"
#include "engine/anim/min_max.h"
#include "engine/reflect/field_codec.h"

namespace engine {

template <> struct FieldCodec<AnimationCurve> {
  static constexpr const char* kName = "AnimationCurve";
  static bool Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx) {
    std::string error;
    if (AnimationCurve::Read(j, 1, out, error)) return true;
    ctx.Error("curve: " + error);
    return false;
  }
};

template <> struct FieldCodec<Gradient> {
  static constexpr const char* kName = "Gradient";
  static bool Read(const nlohmann::json& j, Gradient& out, LoadContext& ctx) {
    std::string error;
    if (Gradient::Read(j, out, error)) return true;
    ctx.Error("gradient: " + error);
    return false;
  }
};

template <> struct FieldCodec<MinMaxFloat> {
  static constexpr const char* kName = "MinMaxFloat";
  static bool Read(const nlohmann::json& j, MinMaxFloat& out, LoadContext&) { return MinMaxFloat::Read(j, out); }
};

template <> struct FieldCodec<MinMaxColor> {
  static constexpr const char* kName = "MinMaxColor";
  static bool Read(const nlohmann::json& j, MinMaxColor& out, LoadContext&) { return MinMaxColor::Read(j, out); }
};

}  // namespace engine
