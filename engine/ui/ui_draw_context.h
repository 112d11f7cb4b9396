#pragma once
// UiDrawContext: what a graphic is handed when the interface system draws it: the draw list,
// the map from the graphic's local space to surface pixels, the opacity of its canvas groups,
// and a scratch mesh whose buffers are kept between frames (drawing allocates nothing once
// the buffers have grown).

#include "engine/math/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Texture;

class UiDrawContext {
 public:
  // Points the context at the list of the frame being drawn.
  void SetList(DrawList* list) { list_ = list; }
  DrawList& list() { return *list_; }
  // Local space of the graphic being drawn (canvas units, y up) to surface pixels (y down).
  Affine2D localToSurface;
  // Opacity of the canvas groups above the graphic, 0..1.
  float groupAlpha = 1;

  // The scratch mesh, emptied.
  UiMesh& BeginMesh() {
    mesh_.Clear();
    return mesh_;
  }
  // Moves the mesh's local positions to surface pixels and adds its triangles to the list.
  void Submit(const Texture* texture, UiMesh& mesh, BlendMode blend = BlendMode::Alpha);
  // Surface pixels of a local point.
  Vector2 ToSurface(Vector2 local) const { return localToSurface.Apply(local); }

 private:
  DrawList* list_ = nullptr;
  UiMesh mesh_;
};

}  // namespace engine
