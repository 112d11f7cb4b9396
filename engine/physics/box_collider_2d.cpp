/*
 * Describes the box as one four-cornered polygon in the body's space.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/reflect/type_builder.h"

namespace engine {

void BoxCollider2D::MakeShapes(const Affine2D& localToBody, std::vector<ColliderShape>& out) const {
  // Written as a negated comparison so that a NaN size is rejected too.
  if (!(size.x > 0) || !(size.y > 0)) return;
  Vector2 h = size * 0.5f;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.count = 4;
  // Each corner is mapped separately, so rotation and uneven scale both reach the polygon.
  s.vertices[0] = localToBody.Apply(offset + Vector2{-h.x, -h.y});
  s.vertices[1] = localToBody.Apply(offset + Vector2{h.x, -h.y});
  s.vertices[2] = localToBody.Apply(offset + Vector2{h.x, h.y});
  s.vertices[3] = localToBody.Apply(offset + Vector2{-h.x, h.y});
  out.push_back(s);
}

BRAMBLET_REGISTER(BoxCollider2D, "BoxCollider2D", Collider2D) { t.Field("size", &BoxCollider2D::size); }

}  // namespace engine
