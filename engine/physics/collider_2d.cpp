/*
 * Connects a collider to the physics world and answers geometric questions about it. OnEnable adds
 * it to the current world, and OnDisable or the destructor removes it. bounds computes fresh
 * shapes from the transform and works without a world, while OverlapPoint tests the fixtures and
 * needs one.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <atomic>
#include <limits>

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/type_builder.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextCreationOrder{1};
}  // namespace

Collider2D::Collider2D() : creationOrder_(gNextCreationOrder.fetch_add(1)) {}

Collider2D::~Collider2D() {
  if (world_) world_->Remove(this, false);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Remove(this);
}

Rect Collider2D::bounds() const {
  // Kept per thread so that repeated calls reuse the memory.
  thread_local std::vector<ColliderShape> shapes;
  shapes.clear();
  MakeShapes(transform()->LocalToWorld(), shapes);
  // The box starts inside out, so the first point sets all four sides; with no points minX stays
  // above maxX, which is tested below.
  float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  auto add = [&](Vector2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  };
  for (const ColliderShape& s : shapes) {
    if (s.kind == ColliderShape::Kind::Circle) {
      add(s.center - Vector2{s.radius, s.radius});
      add(s.center + Vector2{s.radius, s.radius});
    } else {
      for (int i = 0; i < s.count; ++i) add(s.vertices[i]);
    }
  }
  if (minX > maxX) {
    Vector3 p = transform()->position();
    return {p.x, p.y, 0, 0};
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (!world_) return false;
  // Must come before the loop, so that the fixtures match the current transforms.
  world_->SyncTransforms();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

BRAMBLET_REGISTER(Collider2D, "Collider2D", Component) {
  t.Field("isTrigger", &Collider2D::isTrigger);
  t.Field("offset", &Collider2D::offset);
  t.Field("density", &Collider2D::density);
  t.Field("friction", &Collider2D::friction);
  t.Field("bounciness", &Collider2D::bounciness);
}

}  // namespace engine
