#pragma once
// Gallery.TweenShowcase: one tween sequence, looping for ever, that shows each kind of tween
// on the object's RectTransform and Image — move (OutBack), scale (OutElastic), rotate a full
// turn (InOutCubic), fade out and in (InOutSine), then home again (InOutQuad) — and names the
// step now playing in `caption`.

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace bramblet::gallery {

class TweenShowcase : public engine::Component {
 public:
  engine::Vector2 travel{220, 0};  // canvas units the move step goes from the start position
  float stepSeconds = 0.8f;       // length of each step
  engine::Handle<engine::Text> caption;

  // The caption of the step now playing ("" before Start).
  const std::string& step() const { return step_; }
  bool running() const { return sequence_.IsActive(); }

  void Start() override;

 private:
  void Show(const char* stepName);
  engine::TweenHandle sequence_;
  std::string step_;
};

}  // namespace bramblet::gallery
