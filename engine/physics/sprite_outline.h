#pragma once
// Outlines of the opaque part of a picture, for colliders that follow a sprite's shape (jigsaw
// pieces). A pixel is opaque when its alpha is above a threshold; the boundary between opaque
// and clear pixel centres is traced with marching squares (so straight runs follow pixel edges
// and corners are cut at 45 degrees), then simplified with Douglas–Peucker.

#include <vector>

#include "engine/image/image.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {

struct OutlineOptions {
  int alphaThreshold = 8;  // 0..255: a pixel with alpha above this is opaque
  float tolerance = 1.0f;  // pixels: simplified outlines stay this close to the traced ones
  float minArea = 4.0f;    // square pixels: smaller outlines (specks, pinholes) are dropped
};

// Traces the whole image. Outlines are closed, in pixels, with the origin at the image's
// bottom-left corner and y up. Outer boundaries run counter-clockwise, holes clockwise, so the
// result reads with the even-odd rule of DecomposeConvex. Diagonal neighbours join.
std::vector<PolygonPath> TraceOpaqueOutline(const Bitmap& image, const OutlineOptions& options = {});

// Traces a rectangle of the image given in pixels from its bottom-left corner (the way sprite
// rectangles are given); coordinates are relative to the rectangle's bottom-left corner. The
// rectangle is clipped to the image.
std::vector<PolygonPath> TraceOpaqueOutline(const Bitmap& image, int x, int y, int width, int height,
                                        const OutlineOptions& options = {});

// Douglas–Peucker simplification of a closed outline: keeps the fewest points such that every
// dropped point lies within `tolerance` of the kept outline.
PolygonPath SimplifyOutline(const PolygonPath& outline, float tolerance);

}  // namespace engine
