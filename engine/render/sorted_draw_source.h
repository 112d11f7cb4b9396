#pragma once
// SortedDrawSource: something besides the renderers that a camera draws inside the same sorting
// as its renderers (the interface's world-space canvases). For every camera, the drawing system
// asks each registered source for its items, sorts them with the renderers by sorting layer,
// order in layer, z (larger, further away, first) and creation order, and has the source draw
// each item at its place. Register with RenderSystem::AddSortedSource; a source destroyed while
// registered removes itself.

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class DrawList;

class SortedDrawSource {
 public:
  struct Item {
    int layer;               // SortingLayerIndex of its sorting layer
    int order;               // order in layer
    float z;                 // world z
    std::uint64_t creation;  // NextCreationOrder() when it was made (renderer.h)
    int index;               // the source's own reference, handed back to DrawSorted
  };
  virtual ~SortedDrawSource();
  // Appends what this camera draws of the source (objects on layers in cullingMask).
  virtual void CollectSorted(const Camera& camera, int cullingMask, std::vector<Item>& out) = 0;
  // Adds one item's triangles (surface pixels, top-left origin) to the list.
  virtual void DrawSorted(int index, DrawList& list, int surfaceWidth, int surfaceHeight) = 0;
};

}  // namespace engine
