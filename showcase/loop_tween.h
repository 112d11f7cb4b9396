#pragma once
// Gallery.LoopTween: drives one numeric field of a component on its object between two values
// for ever, so that a static scene keeps moving (the gallery's fill dials, fades and bobs).
// Each loop sets the field to `from`, eases it to `to` over `duration` seconds, then either
// eases it back (yoyo) or starts over, with `hold` seconds of rest at each end.
//
//   {"type": "Gallery.LoopTween", "component": "Image", "field": "fillAmount",
//    "from": 0, "to": 1, "duration": 1.6, "ease": "InOutSine", "hold": 0.4}
//
// `field` is any name Tween::Field takes ("fillAmount", "alpha", "color.a",
// "anchoredPosition.y"). A missing component or field is logged once and nothing moves.

#include <string>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/component.h"

namespace bramblet::gallery {

class LoopTween : public engine::Component {
 public:
  std::string component = "Image";  // registered type name on this object
  std::string field = "fillAmount";
  float from = 0;
  float to = 1;
  float duration = 1;  // seconds, one way
  float delay = 0;     // seconds before the first loop (staggers neighbours)
  float hold = 0;      // seconds of rest after each leg
  bool yoyo = false;   // ease back to `from` instead of jumping there
  bool unscaledTime = false;
  engine::Ease::Type ease = engine::Ease::InOutSine;

  // True while the loop runs (false before Start, after OnDisable, or when the target is missing).
  bool running() const { return sequence_.IsActive(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Begin();
  engine::TweenHandle sequence_;
  bool started_ = false;
};

}  // namespace bramblet::gallery
