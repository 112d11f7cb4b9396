#pragma once
// Gallery.CameraWindow: fits the Camera on the same object to an interface rectangle — a
// window left open in a card — so that a small world drawn by that camera (sprites, particle
// systems) shows through the canvas there, clipped to the window, on any screen size. The
// camera's orthographicSize stays as authored: the window always shows that many world units
// from its centre to its top edge. Runs in LateUpdate, after the frame's layout, before drawing.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace bramblet::gallery {

class CameraWindow : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> window;

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace bramblet::gallery
