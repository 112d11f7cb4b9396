/*
 * Turns edited or pixel-traced outlines into convex polygon shapes for the physics body. Both
 * tracing calls feed AdoptOutlines, which replaces the paths with outlines rescaled to local
 * units. MakeShapes then reads the paths through convexPieces, which splits them again only after
 * they have changed.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <cmath>

#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) return {};
  return paths[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) return;
  // Setting index 3 when one path exists grows the list to 4; the empty paths at 1 and 2 yield no
  // pieces.
  if (index >= pathCount()) paths.resize(static_cast<std::size_t>(index) + 1);
  paths[static_cast<std::size_t>(index)] = std::move(points);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  paths.clear();
  paths.push_back(std::move(points));
}

const std::vector<PolygonPath>& PolygonCollider2D::convexPieces() const {
  // The paths are public and can be edited in place, so a point-by-point comparison with the last
  // split's copy detects changes. A new split overwrites the vector that earlier callers hold by
  // reference.
  if (!decomposed_ || decomposedPaths_ != paths) {
    pieces_ = DecomposeConvex(paths, ColliderShape::kMaxVertices);
    decomposedPaths_ = paths;
    decomposed_ = true;
  }
  return pieces_;
}

void PolygonCollider2D::MakeShapes(const Affine2D& localToBody, std::vector<ColliderShape>& out) const {
  for (const PolygonPath& piece : convexPieces()) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.count = static_cast<int>(std::min<std::size_t>(piece.size(), ColliderShape::kMaxVertices));
    for (int i = 0; i < s.count; ++i) s.vertices[i] = localToBody.Apply(piece[static_cast<std::size_t>(i)] + offset);
    out.push_back(s);
  }
}

bool PolygonCollider2D::AdoptOutlines(std::vector<PolygonPath> outlines, Vector2 originPixels, float pixelsPerUnit) {
  paths.clear();
  // The negated test also rejects NaN, and the paths are already cleared by then.
  if (!(pixelsPerUnit > 0)) return false;
  for (PolygonPath& o : outlines) {
    // With origin (32, 32) and 32 pixels per unit, pixel (64, 32) becomes (1, 0).
    for (Vector2& p : o) p = (p - originPixels) / pixelsPerUnit;
    paths.push_back(std::move(o));
  }
  return !paths.empty();
}

bool PolygonCollider2D::CreateFromBitmap(const Bitmap& image, float pixelsPerUnit, Vector2 pivot,
                                        const OutlineOptions& options) {
  Vector2 origin{pivot.x * static_cast<float>(image.width), pivot.y * static_cast<float>(image.height)};
  return AdoptOutlines(TraceOpaqueOutline(image, options), origin, pixelsPerUnit);
}

bool PolygonCollider2D::CreateFromSprite(const Sprite& sprite, const OutlineOptions& options) {
  const Texture* texture = sprite.texture().get();
  if (!texture) {
    paths.clear();
    return false;
  }
  Rect r = sprite.rect();
  int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
  // Uses the rounded size, so the pivot matches the pixel block being traced.
  Vector2 origin{sprite.pivot().x * static_cast<float>(w), sprite.pivot().y * static_cast<float>(h)};
  return AdoptOutlines(TraceOpaqueOutline(texture->pixels(), x, y, w, h, options), origin, sprite.pixelsPerUnit());
}

BRAMBLET_REGISTER(PolygonCollider2D, "PolygonCollider2D", Collider2D) { t.Field("paths", &PolygonCollider2D::paths); }

}  // namespace engine
