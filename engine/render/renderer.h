#pragma once
// Renderer: base of every component that draws in world space through the cameras (sprites,
// particles, lines). The drawing system gathers the visible renderers, sorts them by sorting
// layer, then order in layer, then depth (larger z is further away and drawn first), then
// creation order, and asks each to add its triangles to the draw list.
//
// CameraView maps world points of one camera to surface pixels (top-left origin).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class DrawList;

struct CameraView {
  Affine2D worldToSurface;  // world units → surface pixels, y flipped
  Rect worldBounds;         // what the camera sees, in world units (for culling)
  int cullingMask = -1;     // layers drawn
};

// Sorting layers by name, in drawing order (index 0 is drawn first, furthest back). The list
// starts as "Background", "Default", "Foreground", "UI"; content may set its own. Unknown names
// sort as "Default" (or as index 0 when the list has no "Default").
int SortingLayerIndex(const std::string& name);
void SetSortingLayers(std::vector<std::string> namesInOrder);
const std::vector<std::string>& SortingLayers();
// The next number of the creation order renderers sort by last (for other things drawn in the
// same sorting, such as world-space canvases).
std::uint64_t NextCreationOrder();

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Draws this renderer for one camera. Called only when enabled and active.
  virtual void Draw(DrawList& list, const CameraView& view) = 0;
  // World-space bounds for culling; an empty rectangle means "always draw".
  virtual Rect WorldBounds() const { return {}; }
  bool isVisible = false;  // drawn by some camera last frame

  // Position in creation order (the last sorting key): later renderers draw on top.
  std::uint64_t creationOrder() const { return creationOrder_; }
  // Every renderer that exists (templates and inactive ones included), in no set order.
  static const std::vector<Renderer*>& All();

 private:
  std::uint64_t creationOrder_;
  std::size_t registryIndex_;
};

}  // namespace engine
