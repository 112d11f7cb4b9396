#pragma once
// Joint2D: the base of the joints that tie a Rigidbody2D on the same object to another body
// (connectedBody) or, when connectedBody is empty, to a fixed point of the world. The joint is
// made before the next physics step once both bodies exist, and removed while the component
// is disabled (its own on/off switch), hidden or destroyed, or when either body goes away.
// Changing the connected body or an anchor remakes it at the bodies' current places.
//
// AnchoredJoint2D: anchor is a point in the local space of this object (the transform's scale
// applies); connectedAnchor is a point in the local space of the connected body's object, or a
// world point when there is no connected body. With autoConfigureConnectedAnchor the connected
// anchor is computed, when the joint is made, as the place the anchor has at that moment, and
// written back to the field. It is on by default for hinges (pinned where they are) and off
// for distance and spring joints (whose two anchors are meant to be apart).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  Joint2D();
  ~Joint2D() override;

  Handle<Rigidbody2D> connectedBody;  // empty: the joint holds on to the world
  bool enableCollision = false;       // whether the two joined bodies still collide

  // The Rigidbody2D on this object that the joint moves (null when there is none).
  Rigidbody2D* attachedRigidbody() const;
  // True while the joint exists in the simulation.
  bool isActive() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Makes the joint between the connected body (the world's ground body when there is no
  // connected rigidbody) and this object's body; both are at their transforms' places.
  virtual b2Joint* Create(b2World& world, b2Body* connected, Rigidbody2D* connectedRigidbody, b2Body* own) = 0;
  // True when a field that needs the joint remade differs from the values it was made with.
  virtual bool NeedsRemake() const = 0;
  // Passes fields that can change on a live joint (limits, motors, lengths).
  virtual void ApplyLive() {}
  // Runs after each step while the joint exists (corrections the solver leaves undone).
  virtual void AfterStep() {}

  b2Joint* joint_ = nullptr;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = static_cast<std::size_t>(-1);
  b2Body* bodyA_ = nullptr;  // connected (or ground)
  b2Body* bodyB_ = nullptr;  // own
  ObjectId builtConnected_;
  bool builtCollision_ = false;
  bool warnedNoBody_ = false;
};

class AnchoredJoint2D : public Joint2D {
 public:
  Vector2 anchor;
  Vector2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;

 protected:
  // World places of the two anchors as the joint is made (auto-configuring connectedAnchor).
  void ResolveAnchors(Rigidbody2D* connectedRigidbody, Vector2& ownWorld, Vector2& connectedWorld);
  bool AnchorsChanged() const;

 private:
  Vector2 builtAnchor_, builtConnectedAnchor_;
  bool builtAuto_ = true;
};

}  // namespace engine
