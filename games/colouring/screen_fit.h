#pragma once
// Tintwell.ScreenFit: keeps the colouring screen's controls clear of the drawing and of each
// other on every screen shape, from 4:3 to 20:9. The canvas is scaled between the screen's
// width and height while the drawing follows the height alone, so without it the palette runs
// into the drawing on 4:3 screens, the arrows cover the drawing on 16:10 ones, and on 20:9 the
// promotion tile sits on the top crayon.
//
// In canvas units (the palette's canvas), measured when the scene wakes and again whenever the
// screen changes size:
//  - the palette keeps to the right edge and fits, scaled down if it must, between the band
//    reserved for the promotion tile at the top (tileReserve) and the bottom edge;
//  - the arrows sit beside the drawing, one on each side, a gap away from it (its paper's edge
//    may pass under them);
//  - the drawing is as large as its camera's start size makes it unless the space between the
//    left column of buttons and the palette is too narrow for it and both arrows: then the
//    drawing camera starts zoomed out by the factor needed (on wake only; the zoom and pan
//    limits scale with it), so a child can still zoom in as far as before.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tintwell {

class ScreenFit : public engine::Component {
 public:
  engine::Handle<engine::Camera> drawingCamera;        // shows the drawing (its zoom and pan too)
  // Controls anchored at the left edge: all of them stay clear of the paper; those beside the
  // arrow's height (sideControls) also of the previous arrow.
  std::vector<engine::Handle<engine::GameObject>> leftControls;
  std::vector<engine::Handle<engine::GameObject>> sideControls;
  engine::Handle<engine::GameObject> previousButton;   // anchored at the left edge
  engine::Handle<engine::GameObject> nextButton;       // anchored at the right edge
  engine::Handle<engine::GameObject> palette;          // anchored at the right edge
  float paperUnits = 7.8f;   // world units: the side of the drawing with its paper
  float drawingUnits = 7.2f; // world units: the side of the drawing itself (the arrows' reference)
  float drawingY = 0;        // world y of the drawing's centre
  float paletteRight = 70;   // canvas units from the right edge to the palette
  float tileReserve = 430;   // canvas units at the top right kept for the promotion tile
  float margin = 20;         // canvas units kept free at the screen's edges and around the tile
  float gap = 16;            // canvas units between the drawing and an arrow

  // The drawing camera's size factor chosen on wake (1: as authored).
  float zoomOutFactor() const { return zoomOut_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void FitCamera();
  void PlaceControls();

  float zoomOut_ = 1;
  float startSize_ = 0;  // the drawing camera's size after the fit
  int placedWidth_ = 0, placedHeight_ = 0;
};

}  // namespace Tintwell
