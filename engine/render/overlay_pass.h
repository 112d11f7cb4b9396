#pragma once
// OverlayPass: something drawn over every camera's picture, in surface pixels (the interface
// canvases). After the cameras have drawn, the drawing system asks each registered pass, in
// increasing OverlayOrder (ties: the order they were added), to fill a draw list, and submits
// that list at once. Register with RenderSystem::AddOverlayPass; a pass that is destroyed while
// registered removes itself, so a registration never dangles.

namespace engine {

class DrawList;

class OverlayPass {
 public:
  virtual ~OverlayPass();
  // Lower orders are drawn first (further back). Read once per frame.
  virtual int OverlayOrder() const = 0;
  // Adds this pass's triangles to `list` (empty when called; top-left origin, y down, surface
  // pixels). surfaceWidth and surfaceHeight are the size of the frame being drawn, in pixels.
  virtual void DrawOverlay(DrawList& list, int surfaceWidth, int surfaceHeight) = 0;
};

}  // namespace engine
