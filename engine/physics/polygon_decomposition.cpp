#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

struct P2 {
  double x, y;
};

double Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Dist(P2 a, P2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Same(P2 a, P2 b, double eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }

// Distance of b from the line through a and c, signed by the turn a→b→c (positive: left turn).
double Turn(P2 a, P2 b, P2 c) {
  double len = Dist(a, c);
  double cr = Cross(a, b, c);
  return len > 0 ? cr / len : 0.0;
}

double RingArea(const std::vector<int>& ring, const std::vector<P2>& pts) {
  double a = 0;
  for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
    P2 p = pts[ring[i]], q = pts[ring[(i + 1) % n]];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

bool PointInRing(const std::vector<int>& ring, const std::vector<P2>& pts, P2 p) {
  bool inside = false;
  for (std::size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    P2 a = pts[ring[i]], b = pts[ring[j]];
    if ((a.y > p.y) != (b.y > p.y)) {
      double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

// Drops repeated points and points lying on the line of their neighbours (which also removes
// zero-width spikes). Returns nothing when fewer than three points are left.
std::vector<int> CleanRing(std::vector<int> ring, const std::vector<P2>& pts, double eps) {
  bool changed = true;
  while (changed && ring.size() >= 3) {
    changed = false;
    std::vector<int> out;
    out.reserve(ring.size());
    for (int idx : ring)
      if (out.empty() || !Same(pts[out.back()], pts[idx], eps)) out.push_back(idx);
    while (out.size() > 1 && Same(pts[out.front()], pts[out.back()], eps)) out.pop_back();
    if (out.size() != ring.size()) changed = true;
    ring = std::move(out);
    for (std::size_t i = 0; ring.size() >= 3 && i < ring.size();) {
      std::size_t n = ring.size();
      P2 a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
      if (std::fabs(Turn(a, b, c)) <= eps) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      } else {
        ++i;
      }
    }
  }
  if (ring.size() < 3) ring.clear();
  return ring;
}

// True when segment ab is crossed or touched in its interior by segment cd. Endpoints shared
// by position with a or b do not count, so edges meeting the bridge at its ends are allowed.
bool SegmentBlocks(P2 a, P2 b, P2 c, P2 d, double eps) {
  bool cShared = Same(c, a, eps) || Same(c, b, eps);
  bool dShared = Same(d, a, eps) || Same(d, b, eps);
  if (cShared && dShared) return false;  // the same segment or its reverse
  double len = Dist(a, b);
  if (len <= eps) return false;
  double o1 = Cross(a, b, c) / len, o2 = Cross(a, b, d) / len;
  double lcd = Dist(c, d);
  double o3 = lcd > 0 ? Cross(c, d, a) / lcd : 0, o4 = lcd > 0 ? Cross(c, d, b) / lcd : 0;
  auto strictlyInside = [&](P2 p) {
    double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (len * len);
    return t > 1e-9 && t < 1 - 1e-9;
  };
  if (!cShared && std::fabs(o1) <= eps && strictlyInside(c)) return true;
  if (!dShared && std::fabs(o2) <= eps && strictlyInside(d)) return true;
  if (cShared || dShared) return false;
  return ((o1 > eps && o2 < -eps) || (o1 < -eps && o2 > eps)) && ((o3 > eps && o4 < -eps) || (o3 < -eps && o4 > eps));
}

// True when direction d from ring vertex at position i points into the polygon's interior
// (the ring runs counter-clockwise, interior on the left).
bool InCone(const std::vector<int>& ring, const std::vector<P2>& pts, std::size_t i, P2 target) {
  std::size_t n = ring.size();
  P2 v = pts[ring[i]], p = pts[ring[(i + n - 1) % n]], q = pts[ring[(i + 1) % n]];
  P2 d{target.x - v.x, target.y - v.y};
  P2 toN{q.x - v.x, q.y - v.y}, toP{p.x - v.x, p.y - v.y};
  auto cr = [](P2 u, P2 w) { return u.x * w.y - u.y * w.x; };
  bool convex = Cross(p, v, q) > 0;
  if (convex) return cr(toN, d) > 0 && cr(d, toP) > 0;
  return !(cr(toP, d) >= 0 && cr(d, toN) >= 0);
}

// Joins a clockwise hole into the counter-clockwise ring around it through a bridge from the
// hole's rightmost vertex to the nearest ring vertex it can see. The bridge's two ends are
// duplicated (new indices at the same places) so every ring entry keeps a unique index.
void BridgeHole(std::vector<int>& ring, const std::vector<int>& hole, const std::vector<std::vector<int>>& others,
                std::vector<P2>& pts, double eps) {
  std::size_t m = 0;
  for (std::size_t i = 1; i < hole.size(); ++i)
    if (pts[hole[i]].x > pts[hole[m]].x) m = i;
  P2 mp = pts[hole[m]];

  std::vector<std::size_t> order(ring.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return Dist(pts[ring[a]], mp) < Dist(pts[ring[b]], mp);
  });
  auto blockedBy = [&](const std::vector<int>& r, P2 vp) {
    for (std::size_t i = 0, n = r.size(); i < n; ++i)
      if (SegmentBlocks(mp, vp, pts[r[i]], pts[r[(i + 1) % n]], eps)) return true;
    return false;
  };
  std::size_t chosen = order.front();
  for (std::size_t cand : order) {
    P2 vp = pts[ring[cand]];
    if (!InCone(ring, pts, cand, mp)) continue;
    if (blockedBy(ring, vp) || blockedBy(hole, vp)) continue;
    bool blocked = false;
    for (const auto& o : others)
      if (blockedBy(o, vp)) {
        blocked = true;
        break;
      }
    if (blocked) continue;
    chosen = cand;
    break;
  }

  int v = ring[chosen];
  int vCopy = static_cast<int>(pts.size());
  pts.push_back(pts[v]);
  int mCopy = static_cast<int>(pts.size());
  pts.push_back(pts[hole[m]]);
  std::vector<int> merged;
  merged.reserve(ring.size() + hole.size() + 2);
  merged.insert(merged.end(), ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
  for (std::size_t k = 0; k < hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
  merged.push_back(mCopy);
  merged.push_back(vCopy);
  merged.insert(merged.end(), ring.begin() + static_cast<std::ptrdiff_t>(chosen) + 1, ring.end());
  ring = std::move(merged);
}

// Ear clipping of a counter-clockwise (weakly simple) ring into triangles of indices.
void EarClip(const std::vector<int>& ring, const std::vector<P2>& pts, double eps,
             std::vector<std::vector<int>>& triangles) {
  int n = static_cast<int>(ring.size());
  if (n < 3) return;
  std::vector<int> prev(n), next(n);
  for (int i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto at = [&](int i) { return pts[ring[i]]; };
  auto isEar = [&](int a, int b, int c) {
    P2 pa = at(a), pb = at(b), pc = at(c);
    for (int p = next[c]; p != a; p = next[p]) {
      P2 pp = at(p);
      if (Same(pp, pa, eps) || Same(pp, pb, eps) || Same(pp, pc, eps)) continue;
      // Only reflex (or flat) vertices can lie inside an ear of a simple ring.
      if (Cross(at(prev[p]), pp, at(next[p])) > 0) continue;
      if (Cross(pa, pb, pp) >= 0 && Cross(pb, pc, pp) >= 0 && Cross(pc, pa, pp) >= 0) return false;
    }
    return true;
  };
  auto remove = [&](int i) {
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
  };
  int remaining = n;
  int i = 0;
  int sinceEar = 0;
  while (remaining > 3) {
    int a = prev[i], c = next[i];
    double turn = Turn(at(a), at(i), at(c));
    if (std::fabs(turn) <= eps) {  // flat or a spike: no area to cut off
      remove(i);
      --remaining;
      sinceEar = 0;
      i = c;
      continue;
    }
    if (turn > 0 && isEar(a, i, c)) {
      triangles.push_back({ring[a], ring[i], ring[c]});
      remove(i);
      --remaining;
      sinceEar = 0;
      i = c;
      continue;
    }
    i = next[i];
    if (++sinceEar > remaining) {
      // No clean ear (the outline crosses itself): cut the most convex corner anyway.
      int best = -1;
      double bestTurn = 0;
      int j = i;
      for (int k = 0; k < remaining; ++k, j = next[j]) {
        double t = Turn(at(prev[j]), at(j), at(next[j]));
        if (t > bestTurn) {
          bestTurn = t;
          best = j;
        }
      }
      if (best < 0) return;
      triangles.push_back({ring[prev[best]], ring[best], ring[next[best]]});
      i = next[best];
      remove(best);
      --remaining;
      sinceEar = 0;
    }
  }
  int a = prev[i], c = next[i];
  if (Turn(at(a), at(i), at(c)) > eps) triangles.push_back({ring[a], ring[i], ring[c]});
}

int CornerCount(const std::vector<int>& poly, const std::vector<P2>& pts, double eps) {
  int count = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i)
    if (std::fabs(Turn(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]])) > eps) ++count;
  return count;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<P2>& pts, double eps) {
  for (std::size_t i = 0, n = poly.size(); i < n; ++i)
    if (Turn(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) < -eps) return false;
  return true;
}

// Hertel–Mehlhorn: removes diagonals between neighbouring pieces while the union stays convex
// and within the vertex limit. Every directed edge maps to the piece that owns it, so a merge
// costs a few lookups.
void MergeConvex(std::vector<std::vector<int>>& pieces, const std::vector<P2>& pts, double eps, int maxVertices) {
  auto key = [](int u, int v) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u)) << 32) | static_cast<std::uint32_t>(v);
  };
  std::unordered_map<std::uint64_t, std::size_t> owner;
  owner.reserve(pieces.size() * 3);
  for (std::size_t p = 0; p < pieces.size(); ++p)
    for (std::size_t i = 0; i < pieces[p].size(); ++i)
      owner[key(pieces[p][i], pieces[p][(i + 1) % pieces[p].size()])] = p;
  std::vector<bool> alive(pieces.size(), true);
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t a = 0; a < pieces.size(); ++a) {
      if (!alive[a]) continue;
      for (std::size_t ia = 0; ia < pieces[a].size(); ++ia) {
        const auto& A = pieces[a];
        int u = A[ia], v = A[(ia + 1) % A.size()];
        auto it = owner.find(key(v, u));
        if (it == owner.end() || it->second == a || !alive[it->second]) continue;
        std::size_t b = it->second;
        const auto& B = pieces[b];
        std::size_t ib = 0;
        while (ib < B.size() && !(B[ib] == v && B[(ib + 1) % B.size()] == u)) ++ib;
        if (ib == B.size()) continue;
        std::vector<int> joined;
        joined.reserve(A.size() + B.size() - 2);
        for (std::size_t k = 1; k <= A.size(); ++k) joined.push_back(A[(ia + k) % A.size()]);  // v … u
        for (std::size_t k = 2; k < B.size(); ++k) joined.push_back(B[(ib + k) % B.size()]);  // after u … before v
        if (CornerCount(joined, pts, eps) > maxVertices || !IsConvex(joined, pts, eps)) continue;
        owner.erase(key(u, v));
        owner.erase(key(v, u));
        pieces[a] = std::move(joined);
        pieces[b].clear();
        alive[b] = false;
        for (std::size_t i = 0; i < pieces[a].size(); ++i)
          owner[key(pieces[a][i], pieces[a][(i + 1) % pieces[a].size()])] = a;
        merged = true;
        ia = static_cast<std::size_t>(-1);  // scan the grown piece again from its start
      }
    }
  }
  std::size_t w = 0;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (!alive[p]) continue;
    if (w != p) pieces[w] = std::move(pieces[p]);
    ++w;
  }
  pieces.resize(w);
}

}  // namespace

float SignedArea(const PolygonPath& outline) {
  double a = 0;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
    Vector2 p = outline[i], q = outline[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a / 2);
}

bool PointInOutlines(const std::vector<PolygonPath>& outlines, Vector2 point) {
  bool inside = false;
  for (const PolygonPath& o : outlines)
    for (std::size_t i = 0, n = o.size(), j = n - 1; i < n; j = i++) {
      Vector2 a = o[i], b = o[j];
      if ((a.y > point.y) != (b.y > point.y)) {
        float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (point.x < x) inside = !inside;
      }
    }
  return inside;
}

std::vector<PolygonPath> DecomposeConvex(const std::vector<PolygonPath>& outlines, int maxVertices) {
  maxVertices = std::max(3, maxVertices);
  std::vector<P2> pts;
  std::vector<std::vector<int>> rings;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const PolygonPath& o : outlines) {
    std::vector<int> ring;
    for (Vector2 v : o) {
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
      ring.push_back(static_cast<int>(pts.size()));
      pts.push_back({v.x, v.y});
      minX = std::min(minX, double(v.x));
      maxX = std::max(maxX, double(v.x));
      minY = std::min(minY, double(v.y));
      maxY = std::max(maxY, double(v.y));
    }
    rings.push_back(std::move(ring));
  }
  if (pts.empty()) return {};
  double extent = std::max(maxX - minX, maxY - minY);
  if (!(extent > 0)) return {};
  double eps = extent * 1e-6;

  // Clean, then classify by nesting depth: even depth is solid, odd depth is a hole.
  std::vector<std::vector<int>> clean;
  for (auto& r : rings) {
    auto c = CleanRing(std::move(r), pts, eps);
    if (c.size() >= 3 && std::fabs(RingArea(c, pts)) > eps * eps) clean.push_back(std::move(c));
  }
  std::size_t count = clean.size();
  std::vector<int> depth(count, 0);
  std::vector<int> parent(count, -1);
  std::vector<double> area(count);
  for (std::size_t i = 0; i < count; ++i) area[i] = std::fabs(RingArea(clean[i], pts));
  for (std::size_t i = 0; i < count; ++i) {
    P2 probe = pts[clean[i][0]];
    for (std::size_t j = 0; j < count; ++j) {
      if (i == j || !PointInRing(clean[j], pts, probe)) continue;
      ++depth[i];
      // The innermost container (smallest area) is the parent.
      if (parent[i] < 0 || area[j] < area[parent[i]]) parent[i] = static_cast<int>(j);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    bool ccw = RingArea(clean[i], pts) > 0;
    bool wantCcw = depth[i] % 2 == 0;
    if (ccw != wantCcw) std::reverse(clean[i].begin(), clean[i].end());
  }

  std::vector<std::vector<int>> pieces;
  for (std::size_t i = 0; i < count; ++i) {
    if (depth[i] % 2 != 0) continue;
    std::vector<std::vector<int>> holes;
    for (std::size_t h = 0; h < count; ++h)
      if (depth[h] % 2 == 1 && parent[h] == static_cast<int>(i)) holes.push_back(clean[h]);
    // Rightmost holes first, so later bridges can pass to the right of earlier ones' places.
    std::sort(holes.begin(), holes.end(), [&](const auto& a, const auto& b) {
      double ax = -1e300, bx = -1e300;
      for (int k : a) ax = std::max(ax, pts[k].x);
      for (int k : b) bx = std::max(bx, pts[k].x);
      return ax > bx;
    });
    std::vector<int> ring = clean[i];
    for (std::size_t h = 0; h < holes.size(); ++h) {
      std::vector<std::vector<int>> others(holes.begin() + static_cast<std::ptrdiff_t>(h) + 1, holes.end());
      BridgeHole(ring, holes[h], others, pts, eps);
    }
    std::vector<std::vector<int>> triangles;
    EarClip(ring, pts, eps, triangles);
    MergeConvex(triangles, pts, eps, maxVertices);
    for (auto& t : triangles) pieces.push_back(std::move(t));
  }

  std::vector<PolygonPath> out;
  out.reserve(pieces.size());
  for (const auto& poly : pieces) {
    PolygonPath o;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
      P2 a = pts[poly[(i + n - 1) % n]], b = pts[poly[i]], c = pts[poly[(i + 1) % n]];
      if (std::fabs(Turn(a, b, c)) > eps) o.push_back({static_cast<float>(b.x), static_cast<float>(b.y)});
    }
    if (o.size() >= 3 && SignedArea(o) > 0) out.push_back(std::move(o));
  }
  return out;
}

}  // namespace engine
