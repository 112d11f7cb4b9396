#pragma once
// Physics2D: queries of the 2D physics world of the running engine, in world units. Every
// query first brings the world up to date with the transforms and fields that changed since
// the last step, so it sees objects where game code has just put them. Only enabled colliders
// on active objects are found. Triggers are found too unless queriesHitTriggers is false.
//
// Layer masks select objects by GameObject::layer: bit n set means layer n is searched.
//
// "Top" order, used by OverlapPoint and wherever several colliders are equally near: the
// collider whose transform has the smallest world z comes first (the one nearest the camera,
// which draws larger z further away); among equal z, the most recently created collider.

#include <limits>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's attached rigidbody, if any
  Transform* transform = nullptr;    // the collider's transform
  Vector2 point;                     // world point where the ray meets the shape
  Vector2 normal;                    // the shape's outward normal there (unit length)
  float distance = 0;                // from the ray's origin, world units
  float fraction = 0;                // distance / the ray's length (0 for an endless ray)
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Whether queries report trigger colliders.
  static inline bool queriesHitTriggers = true;
  // Whether a ray starting inside a collider reports it (at distance 0, normal against the ray).
  static inline bool queriesStartInColliders = true;

  // The world's gravity, world units per second squared; (0, -9.81) by default.
  static Vector2 gravity();
  static void SetGravity(Vector2 g);

  // Brings the physics world up to date with moved transforms and changed fields now (every
  // query does this by itself).
  static void SyncTransforms();

  // The top collider whose shape contains the world point, or null.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  // Every collider containing the point, top first. The second form fills `results` (cleared
  // first) without allocating once it has grown, and returns the count.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
  static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, int layerMask = kAllLayers);

  // The top collider overlapping the circle, or null; all of them, top first.
  static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers);
  static int OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                              int layerMask = kAllLayers);

  // The first collider along the ray from origin in direction (any length; normalised here)
  // over `distance` world units. A ray of length zero, or with no direction, is a point query:
  // it reports the top collider at the origin with distance 0. Colliders containing the origin
  // are reported first, at distance 0 (see queriesStartInColliders).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = kAllLayers);
  // Every collider along the ray, nearest first (one hit per collider, at its nearest point).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              int layerMask = kAllLayers);
  static int RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& results,
                        int layerMask = kAllLayers);
};

}  // namespace engine
