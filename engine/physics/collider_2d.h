#pragma once
// Collider2D: the base of the 2D shapes that take part in physics and in the point, ray and
// circle queries of Physics2D. A collider's shapes sit on the nearest Rigidbody2D among its
// object and that object's parents; without one, the collider is static, on a body of its own
// that follows its transform. Shapes follow the transform's position, rotation and lossy scale
// (a circle takes the larger of the two scale factors). A disabled collider, or one on an
// inactive object, takes no part in anything.
//
// A trigger (isTrigger) reports overlaps instead of colliding: OnTriggerEnter2D, then
// OnTriggerStay2D on each later physics step while the two overlap, then OnTriggerExit2D, each
// delivered after the step to every enabled component of both objects (and of the objects of
// their rigidbodies). A pair reports only when at least one of its colliders is on a
// Rigidbody2D (of any body type) and the two are not on the same one. Exit is also delivered
// at once when either collider is disabled, hidden or destroyed while they overlap.
//
// Fields may be changed at any time; the shapes are rebuilt before the next step or query.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// One convex piece of a collider, in the space of the body it sits on.
struct ColliderShape {
  static constexpr int kMaxVertices = 8;  // the physics engine's limit per polygon
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vector2 center;  // circle
  float radius = 0;
  int count = 0;  // polygon
  Vector2 vertices[kMaxVertices];
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger = false;
  Vector2 offset;          // local units, before the transform's scale
  float density = 1;       // mass per square world unit, used by Rigidbody2D::useAutoMass
  float friction = 0.4f;   // 0 … 1 and above
  float bounciness = 0;    // restitution, 0 … 1

  // The rigidbody whose body carries the shapes; null while the collider is static or not
  // taking part.
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // The world-space box around the shapes, from the current transform (empty when the
  // collider has no shape).
  Rect bounds() const;
  // True when the world point lies inside one of the collider's shapes as the physics world
  // has them (so false while the collider is disabled or inactive).
  bool OverlapPoint(Vector2 worldPoint) const;
  // A number that grows with every collider made; queries use it to pick the newest collider
  // among equals.
  std::uint64_t creationOrder() const { return creationOrder_; }

  void OnEnable() override;
  void OnDisable() override;

  // Appends the convex pieces of this collider, mapped from its local space by localToBody
  // (the physics world leaves out pieces too small for the physics engine).
  virtual void MakeShapes(const Affine2D& localToBody, std::vector<ColliderShape>& out) const = 0;

 protected:
  // Subclasses compare their geometry fields with the values the shapes were built from.
  virtual bool GeometryChanged() const = 0;
  virtual void KeepGeometry() = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = static_cast<std::size_t>(-1);
  std::uint64_t creationOrder_ = 0;
  Rigidbody2D* attached_ = nullptr;  // body the fixtures are on, when not static
  b2Body* ownBody_ = nullptr;        // the static body of a collider without a rigidbody
  std::vector<b2Fixture*> fixtures_;
  bool built_ = false;
  Affine2D builtToBody_;
  bool builtTrigger_ = false;
  float builtDensity_ = 0, builtFriction_ = 0, builtBounciness_ = 0;
  Vector2 builtOffset_;
  Vector2 poseP_;  // own static body's pose, from the transform
  float poseA_ = 0;
  std::uint32_t queryStamp_ = 0;
};

}  // namespace engine
