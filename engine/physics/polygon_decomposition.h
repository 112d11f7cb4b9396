#pragma once
// Convex decomposition of outlines. The physics engine only takes convex polygons of a few
// vertices, while authored and traced outlines are concave and may have holes. Outlines follow
// the even-odd rule: an outline lying inside another one is a hole in it, an outline inside a
// hole is an island again, and so on. Coordinates are in any one unit; results are in the same.

#include <vector>

#include "engine/math/math.h"

namespace engine {

// A closed path of points: the last point joins the first.
using PolygonPath = std::vector<Vector2>;

// Signed area of a closed outline: positive when its points run counter-clockwise.
float SignedArea(const PolygonPath& outline);

// True when the point lies inside the region the outlines bound (even-odd rule).
bool PointInOutlines(const std::vector<PolygonPath>& outlines, Vector2 point);

// Splits the region bounded by the outlines into convex polygons of at most maxVertices
// vertices each (at least 3), every one counter-clockwise. The pieces cover the region exactly
// and do not overlap. Outlines with fewer than three distinct points or no area are skipped.
// Holes are joined to the outline around them by bridges before ear clipping, so a ring gives
// pieces around its hole and none inside it. Self-intersecting outlines give a best effort.
std::vector<PolygonPath> DecomposeConvex(const std::vector<PolygonPath>& outlines, int maxVertices = 8);

}  // namespace engine
