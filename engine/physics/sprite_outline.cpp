#include "engine/physics/sprite_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.SqrLength();
  float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Length();
}

}  // namespace

PolygonPath SimplifyOutline(const PolygonPath& outline, float tolerance) {
  std::size_t n = outline.size();
  if (n <= 3 || tolerance <= 0) return outline;
  // Split the loop at its first point and the point farthest from it, then simplify both
  // open chains; an explicit stack keeps long staircases from deep recursion.
  std::size_t far = 0;
  float best = -1;
  for (std::size_t i = 1; i < n; ++i) {
    float d = (outline[i] - outline[0]).SqrLength();
    if (d > best) {
      best = d;
      far = i;
    }
  }
  std::vector<bool> keep(n, false);
  keep[0] = keep[far] = true;
  std::vector<std::pair<std::size_t, std::size_t>> stack{{0, far}, {far, n}};  // n stands for 0
  while (!stack.empty()) {
    auto [first, last] = stack.back();
    stack.pop_back();
    if (last - first < 2) continue;
    Vector2 a = outline[first], b = outline[last % n];
    float worst = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      float d = SegmentDistance(outline[i], a, b);
      if (d > worst) {
        worst = d;
        at = i;
      }
    }
    if (worst > tolerance) {
      keep[at] = true;
      stack.push_back({first, at});
      stack.push_back({at, last});
    }
  }
  PolygonPath out;
  for (std::size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(outline[i]);
  return out;
}

std::vector<PolygonPath> TraceOpaqueOutline(const Bitmap& image, const OutlineOptions& options) {
  return TraceOpaqueOutline(image, 0, 0, image.width, image.height, options);
}

std::vector<PolygonPath> TraceOpaqueOutline(const Bitmap& image, int rx, int ry, int rw, int rh,
                                        const OutlineOptions& options) {
  // Clip the rectangle to the image.
  int x0 = std::max(rx, 0), y0 = std::max(ry, 0);
  int x1 = std::min(rx + rw, image.width), y1 = std::min(ry + rh, image.height);
  if (image.Empty() || x1 <= x0 || y1 <= y0) return {};
  const int W = x1 - x0, H = y1 - y0;
  const float offX = static_cast<float>(x0 - rx), offY = static_cast<float>(y0 - ry);

  // Samples are pixel centres, with a clear border one sample wide around the rectangle.
  auto opaque = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= W || j >= H) return false;
    int row = image.height - 1 - (y0 + j);  // image rows run top down
    return image.Pixel(x0 + i, row)[3] > options.alphaThreshold;
  };

  // Crossing points sit halfway between two samples. Horizontal ones, between (i, j) and
  // (i + 1, j), for i in -1 … W-1 and j in -1 … H; vertical ones, between (i, j) and (i, j + 1),
  // for i in -1 … W and j in -1 … H-1.
  const int hCount = (W + 1) * (H + 2);
  const int vCount = (W + 2) * (H + 1);
  auto hId = [&](int i, int j) { return (j + 1) * (W + 1) + (i + 1); };
  auto vId = [&](int i, int j) { return hCount + (j + 1) * (W + 2) + (i + 1); };
  auto position = [&](int id) -> Vector2 {
    if (id < hCount) {
      int i = id % (W + 1) - 1, j = id / (W + 1) - 1;
      return {static_cast<float>(i + 1), j + 0.5f};
    }
    id -= hCount;
    int i = id % (W + 2) - 1, j = id / (W + 2) - 1;
    return {i + 0.5f, static_cast<float>(j + 1)};
  };

  // Each cell's boundary is walked counter-clockwise; a contour segment runs from the crossing
  // where the walk leaves the opaque side to the next crossing where it comes back, which keeps
  // the opaque side on the left of every segment (outer outlines counter-clockwise).
  std::vector<int> next(static_cast<std::size_t>(hCount + vCount), -1);
  for (int cj = -1; cj < H; ++cj)
    for (int ci = -1; ci < W; ++ci) {
      bool c[4] = {opaque(ci, cj), opaque(ci + 1, cj), opaque(ci + 1, cj + 1), opaque(ci, cj + 1)};
      if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) continue;
      int edge[4] = {hId(ci, cj), vId(ci + 1, cj), hId(ci, cj + 1), vId(ci, cj)};
      for (int k = 0; k < 4; ++k) {
        if (!(c[k] && !c[(k + 1) % 4])) continue;
        for (int s = 1; s < 4; ++s) {
          int e = (k + s) % 4;
          if (!c[e] && c[(e + 1) % 4]) {
            next[edge[k]] = edge[e];
            break;
          }
        }
      }
    }

  std::vector<PolygonPath> outlines;
  PolygonPath loop;
  for (int start = 0; start < hCount + vCount; ++start) {
    if (next[start] < 0) continue;
    loop.clear();
    int id = start;
    while (id >= 0 && next[id] >= 0) {
      Vector2 p = position(id);
      loop.push_back({p.x + offX, p.y + offY});
      int n = next[id];
      next[id] = -1;
      id = n;
    }
    PolygonPath simple = SimplifyOutline(loop, options.tolerance);
    if (simple.size() >= 3 && std::fabs(SignedArea(simple)) >= options.minArea) outlines.push_back(std::move(simple));
  }
  return outlines;
}

}  // namespace engine
