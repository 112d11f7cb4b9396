/*
 * Describes the circle as one round shape in the body's space.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_builder.h"

namespace engine {

void CircleCollider2D::MakeShapes(const Affine2D& localToBody, std::vector<ColliderShape>& out) const {
  // The negated comparison rejects a NaN radius too.
  if (!(radius > 0)) return;
  float sx = std::hypot(localToBody.a, localToBody.b);
  float sy = std::hypot(localToBody.c, localToBody.d);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = localToBody.Apply(offset);
  // Scale factors of 2 and 3 turn a radius of 0.5 into 1.5.
  s.radius = radius * std::max(sx, sy);
  out.push_back(s);
}

BRAMBLET_REGISTER(CircleCollider2D, "CircleCollider2D", Collider2D) { t.Field("radius", &CircleCollider2D::radius); }

}  // namespace engine
