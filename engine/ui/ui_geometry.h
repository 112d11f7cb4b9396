#pragma once
// The triangles of interface graphics, built in a graphic's local space (canvas units, y up,
// the rectangle as RectTransform::rect() gives it). Texture coordinates follow DrawList: 0..1
// across the texture with v = 0 at the top row, so `uv` rectangles below have y at their top.
// Every function appends to a UiMesh, whose buffers are kept between frames.

#include <vector>

#include "engine/math/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct UiMesh {
  std::vector<DrawVertex> vertices;  // positions in local space until submitted
  std::vector<int> indices;          // into vertices

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  // Adds one vertex at a local point, its texture coordinate interpolated over `rect` -> `uv`.
  int AddVertex(Vector2 local, const Rect& rect, const Rect& uv, Color color);
  void AddTriangle(int a, int b, int c);
};

// Edge widths of a 9-sliced picture: in local units for the geometry, or in 0..1 texture units.
struct UiBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A quad covering `rect` with the whole of `uv`.
void AddSimpleQuad(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color);

// Nine quads: corners keep `border` (local units) and `uvBorder` (texture units); edges stretch
// along one axis, the centre along both (left out unless fillCenter). When the rectangle is
// smaller than the two borders together, the borders shrink in proportion so they still meet.
void AddSlicedQuads(UiMesh& mesh, const Rect& rect, const Rect& uv, UiBorder border, UiBorder uvBorder,
                    bool fillCenter, Color color);

// Part of the rectangle kept by a linear fill: `amount` (clamped to 0..1) of the width or
// height, from the origin edge. Horizontal origins: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// The texture coordinates are cut at the same fraction, so the picture does not stretch.
void AddLinearFill(UiMesh& mesh, const Rect& rect, const Rect& uv, bool vertical, int origin, float amount,
                   Color color);

// A 360-degree radial fill: the part of the rectangle swept by a hand turning about its centre
// from the origin direction (0 bottom, 1 right, 2 top, 3 left) through amount x 360 degrees,
// clockwise or counter-clockwise as seen on the screen. Angles are measured in the rectangle's
// normalised square, so a quarter is always one quadrant whatever the aspect. Built as a fan
// from the centre through the rectangle's boundary (corners included), with exact texture
// coordinates, so no mask is needed. amount <= 0 adds nothing; >= 1 adds the whole quad.
void AddRadial360Fill(UiMesh& mesh, const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount,
                      Color color);

// The largest rectangle of the aspect `contentSize` inside `rect`, placed so that the point at
// `pivot` (fraction of the rectangle) stays where it is. `rect` itself for an empty size.
Rect FitPreservingAspect(const Rect& rect, Vector2 contentSize, Vector2 pivot);

// Area of the mesh's triangles (local units squared), for checks of the fills.
float MeshArea(const UiMesh& mesh);

}  // namespace engine
