#pragma once
// Tintwell.Shape: the tap handler of a drawing on the colouring screen. A release over the
// drawing fills the region under it with the selected brush's colour, unless the gesture was a
// pan or a pinch (the camera moved, or two fingers are down) or, with a mouse, not the left
// button. Entering and leaving the drawing switches the cursor between the brush and the arrow.

#include "engine/core/component.h"
#include "engine/core/math.h"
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

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
};

}  // namespace Tintwell
