#pragma once
// Gallery.FadeSwitch: fades a CanvasGroup out and in from a button (bind onClick to Switch).
// While faded out the group is neither interactable nor hit by the pointer, so the controls
// under it go dead, which is the point of the demo; `hiddenAlpha` keeps them faintly visible.

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace bramblet::gallery {

class FadeSwitch : public engine::Component {
 public:
  engine::Handle<engine::CanvasGroup> group;
  engine::Handle<engine::Text> label;  // shows what the next press does
  float hiddenAlpha = 0.15f;
  float seconds = 0.35f;  // length of the fade

  // Fades the group out when it is shown, in when it is faded out.
  void Switch();
  bool shown() const { return shown_; }

  void Start() override;

 private:
  void ShowLabel();
  bool shown_ = true;
};

}  // namespace bramblet::gallery
