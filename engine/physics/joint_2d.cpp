/*
 * Enters joint components in the physics world's list, takes them out again, and works out where
 * their anchors lie. Enabling makes no Box2D joint by itself; the world's next sync does that
 * through Create. ResolveAnchors records the anchors it used, and AnchorsChanged compares the
 * fields with them.
 */
#include "engine/physics/joint_2d.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_builder.h"

namespace engine {

Joint2D::Joint2D() = default;

Joint2D::~Joint2D() {
  // Removal and the world's Quit both reset world_, so a joint already disabled is not removed
  // twice.
  if (world_) world_->Remove(this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Joint2D::OnDisable() {
  if (world_) world_->Remove(this);
}

void AnchoredJoint2D::ResolveAnchors(Rigidbody2D* connectedRigidbody, Vector2& ownWorld, Vector2& connectedWorld) {
  ownWorld = transform()->TransformPoint(anchor);
  // With an unrotated, unscaled connected body at (2, 0) and the own anchor at (5, 1), the field
  // becomes (3, 1), which maps back to (5, 1) below.
  if (autoConfigureConnectedAnchor)
    connectedAnchor = connectedRigidbody ? connectedRigidbody->transform()->InverseTransformPoint(ownWorld) : ownWorld;
  connectedWorld = connectedRigidbody ? connectedRigidbody->transform()->TransformPoint(connectedAnchor) : connectedAnchor;
  builtAnchor_ = anchor;
  builtConnectedAnchor_ = connectedAnchor;
  builtAuto_ = autoConfigureConnectedAnchor;
}

bool AnchoredJoint2D::AnchorsChanged() const {
  if (anchor != builtAnchor_ || autoConfigureConnectedAnchor != builtAuto_) return true;
  // While auto-configured, the connected anchor is the joint's to set.
  return !autoConfigureConnectedAnchor && connectedAnchor != builtConnectedAnchor_;
}

BRAMBLET_REGISTER(Joint2D, "Joint2D", Component) {
  t.Field("connectedBody", &Joint2D::connectedBody);
  t.Field("enableCollision", &Joint2D::enableCollision);
}

BRAMBLET_REGISTER(AnchoredJoint2D, "AnchoredJoint2D", Joint2D) {
  t.Field("anchor", &AnchoredJoint2D::anchor);
  t.Field("connectedAnchor", &AnchoredJoint2D::connectedAnchor);
  t.Field("autoConfigureConnectedAnchor", &AnchoredJoint2D::autoConfigureConnectedAnchor);
}

}  // namespace engine
