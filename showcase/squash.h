#pragma once
// Gallery.Squash: a press-and-hold reaction for EventTrigger demos. Press squashes the object
// (scale to `pressedScale`, ease-out) and tints its Image; Release springs it back with a little
// overshoot. Bind an EventTrigger's pointerDown to Press and pointerUp to Release.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace bramblet::gallery {

class Squash : public engine::Component {
 public:
  float pressedScale = 0.82f;
  engine::Color pressedColor{1.0f, 0.82f, 0.9f, 1};
  engine::Handle<engine::Text> label;  // optional: "Holding!" while held

  void Press();
  void Release();
  bool held() const { return held_; }
  int presses() const { return presses_; }

 private:
  bool held_ = false;
  int presses_ = 0;
};

}  // namespace bramblet::gallery
