#include "engine/render/geometry_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
  return {Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t), Color::Lerp(a.color, b.color, t)};
}

// One Sutherland-Hodgman step against the line axis = edge: keeps the side where
// sign * (coordinate - edge) >= 0. New corners sit exactly on the line (no rounding drift
// that would spill a pixel past the clip). A triangle cut by four lines has at most 7 corners.
constexpr int kMaxCorners = 8;
constexpr float kMinBlitTexels = 16;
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

// The corners of an upright rectangle drawn as two triangles with texture coordinates that follow
// its axes and one colour (what DrawList::Quad makes of an unturned sprite), or false.
struct UprightQuad {
  float x0, y0, x1, y1;  // positions: x0 < x1, y0 < y1
  float u0, v0, u1, v1;  // texture coordinates at those positions
  Color color;
};

bool FindUprightQuad(std::span<const DrawVertex> vertices, std::span<const int> indices, std::size_t t,
                     UprightQuad& q) {
  if (t + 6 > indices.size()) return false;
  const DrawVertex* p[6];
  for (std::size_t k = 0; k < 6; ++k) {
    const std::size_t vi = static_cast<std::size_t>(indices[t + k]);
    if (vi >= vertices.size()) return false;
    p[k] = &vertices[vi];
  }
  q.x0 = q.x1 = p[0]->position.x;
  q.y0 = q.y1 = p[0]->position.y;
  for (const DrawVertex* v : p) {
    q.x0 = std::min(q.x0, v->position.x), q.x1 = std::max(q.x1, v->position.x);
    q.y0 = std::min(q.y0, v->position.y), q.y1 = std::max(q.y1, v->position.y);
  }
  if (!(q.x0 < q.x1) || !(q.y0 < q.y1)) return false;
  bool seen[4] = {};  // left, right, top, bottom edges: each has one coordinate across it
  float* edge[4] = {&q.u0, &q.u1, &q.v0, &q.v1};
  q.color = p[0]->color;
  for (const DrawVertex* v : p) {
    const bool atX0 = v->position.x == q.x0, atX1 = v->position.x == q.x1;
    const bool atY0 = v->position.y == q.y0, atY1 = v->position.y == q.y1;
    if (!(atX0 || atX1) || !(atY0 || atY1)) return false;
    if (!(v->color == q.color)) return false;
    const bool on[4] = {atX0, atX1, atY0, atY1};
    const float c[4] = {v->uv.x, v->uv.x, v->uv.y, v->uv.y};
    for (int e = 0; e < 4; ++e) {
      if (!on[e]) continue;
      if (!seen[e]) seen[e] = true, *edge[e] = c[e];
      else if (*edge[e] != c[e]) return false;
    }
  }
  // The two halves must be different halves: together they cover the rectangle's area twice over.
  auto doubledArea = [](const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y));
  };
  const float area = doubledArea(*p[0], *p[1], *p[2]) + doubledArea(*p[3], *p[4], *p[5]);
  const float rect = 2 * (q.x1 - q.x0) * (q.y1 - q.y0);
  return std::fabs(area - rect) <= 1e-3f * rect;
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
                   std::vector<DrawVertex>& outVertices, std::vector<int>& outIndices, int textureWidth,
                   int textureHeight) {
  const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
  const float x1 = x0 + static_cast<float>(clip.width), y1 = y0 + static_cast<float>(clip.height);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    // An upright rectangle is cut as a rectangle: still two triangles in the Quad's order, which
    // the software renderer then blits whole. Cut corner by corner like any triangle it became a
    // fan that the rasteriser fills with a row of missed pixels along a diagonal. The blit takes
    // its source in whole texels, so this is only for a cut that keeps many texels across: a few
    // texels stretched wide (a gradient strip) would visibly shift by half a texel.
    if (UprightQuad q; textureWidth > 0 && textureHeight > 0 && FindUprightQuad(vertices, indices, t, q)) {
      const float cx0 = std::max(q.x0, x0), cx1 = std::min(q.x1, x1);
      const float cy0 = std::max(q.y0, y0), cy1 = std::min(q.y1, y1);
      auto u = [&](float x) { return q.u0 + (q.u1 - q.u0) * (x - q.x0) / (q.x1 - q.x0); };
      auto v = [&](float y) { return q.v0 + (q.v1 - q.v0) * (y - q.y0) / (q.y1 - q.y0); };
      const bool empty = !(cx0 < cx1) || !(cy0 < cy1);
      const bool fewTexels = !empty && (std::fabs(u(cx1) - u(cx0)) * textureWidth < kMinBlitTexels ||
                                        std::fabs(v(cy1) - v(cy0)) * textureHeight < kMinBlitTexels);
      if (!fewTexels) {
        t += 3;  // the second half too
        if (empty) continue;
        const int first = static_cast<int>(outVertices.size());
        outVertices.push_back({{cx0, cy0}, {u(cx0), v(cy0)}, q.color});
        outVertices.push_back({{cx1, cy0}, {u(cx1), v(cy0)}, q.color});
        outVertices.push_back({{cx1, cy1}, {u(cx1), v(cy1)}, q.color});
        outVertices.push_back({{cx0, cy1}, {u(cx0), v(cy1)}, q.color});
        for (int k : {0, 1, 2, 0, 2, 3}) outIndices.push_back(first + k);
        continue;
      }
    }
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
