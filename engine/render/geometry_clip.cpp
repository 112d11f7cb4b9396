#include "engine/render/geometry_clip.h"

namespace engine {
namespace {

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
  return {Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t), Color::Lerp(a.color, b.color, t)};
}

// One Sutherland-Hodgman step against the line axis = edge: keeps the side where
// sign * (coordinate - edge) >= 0. New corners sit exactly on the line (no rounding drift
// that would spill a pixel past the clip). A triangle cut by four lines has at most 7 corners.
constexpr int kMaxCorners = 8;
int ClipAgainst(const DrawVertex* in, int n, DrawVertex* out, bool alongX, float edge, float sign) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const DrawVertex& a = in[i];
    const DrawVertex& b = in[(i + 1) % n];
    float sa = sign * ((alongX ? a.position.x : a.position.y) - edge);
    float sb = sign * ((alongX ? b.position.x : b.position.y) - edge);
    if (sa >= 0) out[m++] = a;
    if ((sa >= 0) != (sb >= 0)) {
      DrawVertex cut = Lerp(a, b, sa / (sa - sb));
      (alongX ? cut.position.x : cut.position.y) = edge;
      out[m++] = cut;
    }
  }
  return m;
}

}  // namespace

bool AllInside(std::span<const DrawVertex> vertices, const ClipRect& clip) {
  const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
  const float x1 = x0 + static_cast<float>(clip.width), y1 = y0 + static_cast<float>(clip.height);
  for (const DrawVertex& v : vertices)
    if (v.position.x < x0 || v.position.x > x1 || v.position.y < y0 || v.position.y > y1) return false;
  return true;
}

void ClipTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices, const ClipRect& clip,
                   std::vector<DrawVertex>& outVertices, std::vector<int>& outIndices) {
  const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
  const float x1 = x0 + static_cast<float>(clip.width), y1 = y0 + static_cast<float>(clip.height);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    DrawVertex a[kMaxCorners], b[kMaxCorners];
    int n = 0;
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      std::size_t vi = static_cast<std::size_t>(indices[t + static_cast<std::size_t>(k)]);
      if (vi >= vertices.size()) {
        n = -1;
        break;
      }
      a[n++] = vertices[vi];
      const Vector2 p = vertices[vi].position;
      inside = inside && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
    if (n != 3) continue;
    if (!inside) {
      n = ClipAgainst(a, n, b, true, x0, 1);
      n = ClipAgainst(b, n, a, true, x1, -1);
      n = ClipAgainst(a, n, b, false, y0, 1);
      n = ClipAgainst(b, n, a, false, y1, -1);
      if (n < 3) continue;
    }
    const int first = static_cast<int>(outVertices.size());
    outVertices.insert(outVertices.end(), a, a + n);
    for (int k = 1; k + 1 < n; ++k) {
      outIndices.push_back(first);
      outIndices.push_back(first + k);
      outIndices.push_back(first + k + 1);
    }
  }
}

}  // namespace engine
