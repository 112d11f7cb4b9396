/*
 * Turns a local rectangle and a texture rectangle into vertices and triangle indices appended to
 * the caller's mesh. The sliced quad computes its own grid of coordinates; the other shapes go
 * through AddVertex, which derives the texture coordinate from the position, so a cut shape shows
 * the matching cut of the picture. Local y points up while v points down. Indices are absolute
 * positions in the vertex list, so several shapes can follow one another in one mesh.
 */
#include "engine/ui/ui_geometry.h"

#include <cmath>

namespace engine {

int UiMesh::AddVertex(Vector2 local, const Rect& rect, const Rect& uv, Color color) {
  // A point 25 units into a 100-unit width gives fx 0.25. An axis of zero size gives 0 instead of
  // a division by zero.
  float fx = rect.width != 0 ? (local.x - rect.x) / rect.width : 0;
  float fy = rect.height != 0 ? (rect.yMax() - local.y) / rect.height : 0;  // 0 at the top edge
  vertices.push_back({local, {uv.x + fx * uv.width, uv.y + fy * uv.height}, color});
  return static_cast<int>(vertices.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void AddSimpleQuad(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  int tl = mesh.AddVertex({rect.xMin(), rect.yMax()}, rect, uv, color);
  int tr = mesh.AddVertex({rect.xMax(), rect.yMax()}, rect, uv, color);
  int br = mesh.AddVertex({rect.xMax(), rect.yMin()}, rect, uv, color);
  int bl = mesh.AddVertex({rect.xMin(), rect.yMin()}, rect, uv, color);
  mesh.AddTriangle(tl, tr, br);
  mesh.AddTriangle(tl, br, bl);
}

void AddSlicedQuads(UiMesh& mesh, const Rect& rect, const Rect& uv, UiBorder border, UiBorder uvBorder,
                    bool fillCenter, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // Borders wider than the rectangle shrink together so the edges meet in the middle.
  float bx = border.left + border.right, by = border.bottom + border.top;
  // Borders of 30 and 10 in a width of 20 give s = 0.5, so they become 15 and 5 and the middle
  // column has no width. uvBorder is not scaled, so the corner pictures are squeezed, not cropped.
  if (bx > rect.width && bx > 0) {
    float s = rect.width / bx;
    border.left *= s;
    border.right *= s;
  }
  if (by > rect.height && by > 0) {
    float s = rect.height / by;
    border.bottom *= s;
    border.top *= s;
  }
  const float xs[4] = {rect.xMin(), rect.xMin() + border.left, rect.xMax() - border.right, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + border.bottom, rect.yMax() - border.top, rect.yMax()};
  const float us[4] = {uv.xMin(), uv.xMin() + uvBorder.left, uv.xMax() - uvBorder.right, uv.xMax()};
  // v runs down: the bottom row of the picture has the largest v.
  const float vs[4] = {uv.yMax(), uv.yMax() - uvBorder.bottom, uv.yMin() + uvBorder.top, uv.yMin()};
  // The 16 grid points are stored row by row from the bottom, so cell (i, j) starts at base + j *
  // 4 + i and the point above it is 4 further on. Neighbouring cells share vertices.
  int base = static_cast<int>(mesh.vertices.size());
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({{xs[i], ys[j]}, {us[i], vs[j]}, color});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // A zero border or a shrunken middle leaves empty cells; their vertices stay in the mesh but
      // get no triangles.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      int bl = base + j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
      mesh.AddTriangle(tl, tr, br);
      mesh.AddTriangle(tl, br, bl);
    }
}

void AddLinearFill(UiMesh& mesh, const Rect& rect, const Rect& uv, bool vertical, int origin, float amount,
                   Color color) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return;
  Rect part = rect;
  if (!vertical) {
    part.width = rect.width * amount;
    // A fill of 0.25 from the right of a 200-wide rectangle at x 0 keeps x 150 to 200. An origin
    // other than 1 counts as 0.
    if (origin == 1) part.x = rect.xMax() - part.width;
  } else {
    part.height = rect.height * amount;
    if (origin == 1) part.y = rect.yMax() - part.height;
  }
  // The mapping is given the full rect, not part; with part the whole picture would be squeezed
  // into the strip.
  int tl = mesh.AddVertex({part.xMin(), part.yMax()}, rect, uv, color);
  int tr = mesh.AddVertex({part.xMax(), part.yMax()}, rect, uv, color);
  int br = mesh.AddVertex({part.xMax(), part.yMin()}, rect, uv, color);
  int bl = mesh.AddVertex({part.xMin(), part.yMin()}, rect, uv, color);
  mesh.AddTriangle(tl, tr, br);
  mesh.AddTriangle(tl, br, bl);
}

namespace {

// The direction at `degrees` from the origin direction, in the normalised square, scaled so
// that it ends on the square's boundary (max(|x|, |y|) = 1).
Vector2 BoundaryPoint(float startDegrees, float sign, float degrees) {
  float a = (startDegrees + sign * degrees) * kDeg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  // The larger component is at least about 0.707, so m is not zero. At 30 degrees (0.866, 0.5)
  // becomes (1, 0.577).
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d / m;
}

}  // namespace

void AddRadial360Fill(UiMesh& mesh, const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount,
                      Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  if (amount <= 0) return;
  if (amount >= 1) {
    AddSimpleQuad(mesh, rect, uv, color);
    return;
  }
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[((origin % 4) + 4) % 4];
  float sign = clockwise ? -1.0f : 1.0f;  // y is up: clockwise turns the angle negative
  float sweep = amount * 360.0f;
  Vector2 c = rect.center();
  Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
  auto toLocal = [&](Vector2 n) { return Vector2{c.x + n.x * half.x, c.y + n.y * half.y}; };

  int centre = mesh.AddVertex(c, rect, uv, color);
  int prev = mesh.AddVertex(toLocal(BoundaryPoint(start, sign, 0)), rect, uv, color);
  // The origin direction is along an axis, so the corners lie at 45, 135, 225 and 315 degrees.
  for (int k = 0; k < 4; ++k) {
    float cornerDegrees = 45.0f + 90.0f * static_cast<float>(k);
    // A corner exactly at the sweep is left to the last vertex, which avoids an empty triangle.
    // Amount 0.5 sweeps 180 degrees, passes the corners at 45 and 135, and gives three triangles.
    if (cornerDegrees >= sweep) break;
    Vector2 d = BoundaryPoint(start, sign, cornerDegrees);
    Vector2 corner{d.x > 0 ? 1.0f : -1.0f, d.y > 0 ? 1.0f : -1.0f};  // exact, not rounded trig
    int v = mesh.AddVertex(toLocal(corner), rect, uv, color);
    mesh.AddTriangle(centre, prev, v);
    prev = v;
  }
  int last = mesh.AddVertex(toLocal(BoundaryPoint(start, sign, sweep)), rect, uv, color);
  mesh.AddTriangle(centre, prev, last);
}

Rect FitPreservingAspect(const Rect& rect, Vector2 contentSize, Vector2 pivot) {
  if (contentSize.x <= 0 || contentSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  Rect r = rect;
  float contentRatio = contentSize.x / contentSize.y;
  float rectRatio = rect.width / rect.height;
  if (contentRatio > rectRatio) {
    // Content of 200 x 100 in a 100 x 100 rectangle has ratio 2 against 1, so the height becomes
    // 50, and a pivot.y of 0.5 moves it up by 25.
    r.height = rect.width / contentRatio;
    r.y += (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * contentRatio;
    r.x += (rect.width - r.width) * pivot.x;
  }
  return r;
}

float MeshArea(const UiMesh& mesh) {
  double area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
    Vector2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
    Vector2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
    // Half the cross product, made absolute because a counter-clockwise radial fill winds the
    // other way from the quads.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return static_cast<float>(area);
}

}  // namespace engine
