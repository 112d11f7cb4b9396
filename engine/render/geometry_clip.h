#pragma once
// Clipping triangles to a rectangle on the CPU, before they reach SDL. SDL 2.26's software
// renderer drops textured triangles under a clip rectangle when the clipped part maps to less
// than a texel (a small texture drawn large), so clipping is done here for every renderer:
// the same pixels headless and in a window. Uv and colour are interpolated linearly along the
// cut edges, so the part kept looks exactly as it did in the whole triangle.

#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// True when every vertex lies inside the rectangle (nothing to clip).
bool AllInside(std::span<const DrawVertex> vertices, const ClipRect& clip);

// Appends the parts of the triangles inside `clip` to outVertices and outIndices (indices are
// positions in outVertices; neither is cleared). Triangles wholly outside are dropped, wholly
// inside ones copied as they are; indices outside `vertices` skip their triangle.
// With the texture's size in texels (software drawing), a textured upright rectangle that keeps
// many texels across is cut as a rectangle, two triangles the rasteriser blits whole.
void ClipTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices, const ClipRect& clip,
                   std::vector<DrawVertex>& outVertices, std::vector<int>& outIndices, int textureWidth = 0,
                   int textureHeight = 0);

}  // namespace engine
