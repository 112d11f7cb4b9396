#pragma once
// Ease: the standard easing curves (the Penner family as published on easings.net). Each maps
// the linear progress t of a tween (0 at its start, 1 at its end) to the eased progress; Back
// and Elastic overshoot below 0 or above 1 on purpose.
//
//   float p = Ease::Evaluate(Ease::OutQuad, 0.5f);   // 0.75
//
// Content files name them as written here ("Linear", "InOutSine", "OutBounce" ...).

#include <cstdint>
#include <utility>

#include "engine/reflect/enum_names.h"

namespace engine {

struct Ease {
  enum Type : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
  };
  static constexpr int kCount = InOutBounce + 1;

  // The eased progress for linear progress t; t is clamped to 0..1 first, so every curve
  // returns exactly 0 at t <= 0 and exactly 1 at t >= 1.
  static float Evaluate(Type ease, float t);
  // The name as content writes it ("OutQuad"); "?" for a value out of range.
  static const char* Name(Type ease);
};

template <> struct EnumNames<Ease::Type> {
  static constexpr std::pair<Ease::Type, const char*> values[] = {
      {Ease::Linear, "Linear"},
      {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
      {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
      {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
      {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
      {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
      {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
      {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
      {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
      {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
      {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
  };
};

}  // namespace engine
