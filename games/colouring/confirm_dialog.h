#pragma once
// Tintwell.ConfirmDialog: the "clear this drawing?" dialog of the colouring screen, and
// Tintwell.WhiteArea, the dimming layer behind it. Both are driven by their animators: the
// dialog by the flags "On"/"Off", the layer by "Running". While hidden the dialog and the layer
// let presses through (their CanvasGroup, when they have one, stops catching them).

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace Tintwell {

class ConfirmDialog : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;           // its own when not set
  bool visible = false;
  engine::Handle<engine::Animator> whiteAreaAnimator;  // of the object "whiteArea" when not set

  void Show();
  void Hide();

  void Start() override;

 private:
  engine::Handle<engine::GameObject> whiteArea_;  // the dimming layer, shown with the dialog
};

class WhiteArea : public engine::Component {
 public:
  // One record per run (engine/core/run_state.h).
  struct State {
    engine::Handle<engine::Animator> animatorInstance;  // of the first one created
  };
  static State& state();

  void Show();
  void Hide();

  void Awake() override;
};

}  // namespace Tintwell
