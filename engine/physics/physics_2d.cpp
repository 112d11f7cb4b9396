/*
 * Forwards gravity and spatial queries to the physics world of the running engine. Queries go
 * through Ready, which syncs the world first, and then pass on the layer mask and the static query
 * settings. The overloads that fill a caller's vector do the work for those that return one. With
 * no world, queries come back empty and gravity reads as the default.
 */
#include "engine/physics/physics_2d.h"

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The world of the running engine, brought up to date for a query.
PhysicsWorld* Ready() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // While the world is stepping the sync returns at once, so a query made then sees the bodies as
  // they stand.
  if (w) w->SyncTransforms();
  return w;
}

}  // namespace

Vector2 Physics2D::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->gravity() : Vector2{0, -9.81f};
}

void Physics2D::SetGravity(Vector2 g) {
  // With no world the value is dropped, not kept for a later one.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

void Physics2D::SyncTransforms() { Ready(); }

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, int layerMask) {
  // Cleared before the world is looked up, so a caller does not read old results when there is
  // none.
  results.clear();
  if (PhysicsWorld* w = Ready()) w->QueryPoint(point, layerMask, queriesHitTriggers, results);
  return static_cast<int>(results.size());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  OverlapPointAll(point, out, layerMask);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  // The list keeps its capacity between calls, so repeated queries on a thread soon stop
  // allocating. Its old pointers are cleared before the next use.
  thread_local std::vector<Collider2D*> scratch;
  OverlapPointAll(point, scratch, layerMask);
  return scratch.empty() ? nullptr : scratch.front();
}

int Physics2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results, int layerMask) {
  results.clear();
  if (PhysicsWorld* w = Ready()) w->QueryCircle(center, radius, layerMask, queriesHitTriggers, results);
  return static_cast<int>(results.size());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  OverlapCircleAll(center, radius, out, layerMask);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  thread_local std::vector<Collider2D*> scratch;
  OverlapCircleAll(center, radius, scratch, layerMask);
  return scratch.empty() ? nullptr : scratch.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  thread_local std::vector<RaycastHit2D> scratch;
  // Unlike the overlap queries this one does not go through its list-filling form, so it has to
  // clear the scratch list itself.
  scratch.clear();
  if (PhysicsWorld* w = Ready())
    w->QueryRay(origin, direction, distance, layerMask, queriesHitTriggers, queriesStartInColliders, true, scratch);
  // A miss gives a hit with a null collider, which tests false.
  return scratch.empty() ? RaycastHit2D{} : scratch.front();
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& results,
                          int layerMask) {
  results.clear();
  if (PhysicsWorld* w = Ready())
    w->QueryRay(origin, direction, distance, layerMask, queriesHitTriggers, queriesStartInColliders, false, results);
  return static_cast<int>(results.size());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, out, layerMask);
  return out;
}

}  // namespace engine
