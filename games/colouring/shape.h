#pragma once
// Tintwell.Shape: the tap handler of a drawing on the colouring screen. A release over the
// drawing fills the region under it with the selected brush's colour, unless the gesture was a
// pan or a pinch (the camera moved, or two fingers are down) or, with a mouse, not the left
// button. Entering and leaving the drawing switches the cursor between the brush and the arrow:
// the pointer counts as over the drawing while any finger (or the mouse) is over it, so lifting
// one finger of a pinch leaves the other one free to pan.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class Image;
}

namespace Tintwell {

class Shape : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler {
 public:
  // The texture pixel under a point of the image's rectangle (local units, pivot at the
  // origin): x from the left, y from the TOP row (the texture's first row), as floats.
  static engine::Vector2 TexturePixel(engine::Vector2 local, engine::Vector2 rectSize, int textureWidth,
                                      int textureHeight);

  // A new colouring screen starts with no pointer over its drawing.
  static void ForgetPointers() { state().pointersOver_.clear(); }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void Update() override;

 private:
  // A second finger was down at some moment since the last single-finger press: every release
  // of that gesture, the last finger's included, is part of a pinch and paints nothing.
  bool severalFingers_ = false;

  // Ids of the pointers over a drawing. A drawing hidden under a pointer gets no exit, but the
  // next one gets an enter from the same id, so the set never counts a pointer twice.
  // One record per run (engine/core/run_state.h).
  struct State {
    std::vector<int> pointersOver_;
  };
  static State& state();
};

}  // namespace Tintwell
