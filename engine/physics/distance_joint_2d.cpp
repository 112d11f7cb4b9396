/*
 * Builds a Box2D distance joint from the fields and keeps it in step with later edits. Create
 * resolves the anchors, makes the joint with the connected body as body A, and records the values
 * it used. ApplyLive compares the fields with that record, so an unchanged joint is left alone and
 * a changed one is adjusted without being remade.
 */
#include "engine/physics/distance_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/reflect/type_builder.h"

namespace engine {

b2Joint* DistanceJoint2D::Create(b2World& world, b2Body* connected, Rigidbody2D* connectedRigidbody, b2Body* own) {
  Vector2 ownWorld, connectedWorld;
  ResolveAnchors(connectedRigidbody, ownWorld, connectedWorld);
  if (autoConfigureDistance) distance = Vector2::Distance(ownWorld, connectedWorld);
  // Anchors at the same place measure 0, which Box2D cannot use as a rod length; the joint gets
  // b2_linearSlop while the field keeps the 0.
  float length = std::max(distance, b2_linearSlop);
  b2DistanceJointDef def;
  def.bodyA = connected;
  def.bodyB = own;
  def.localAnchorA = connected->GetLocalPoint({connectedWorld.x, connectedWorld.y});
  def.localAnchorB = own->GetLocalPoint({ownWorld.x, ownWorld.y});
  def.length = length;
  def.maxLength = length;
  def.minLength = maxDistanceOnly ? 0.0f : length;
  def.stiffness = 0;  // rigid between the limits
  def.damping = 0;
  def.collideConnected = enableCollision;
  builtAutoDistance_ = autoConfigureDistance;
  appliedDistance_ = distance;
  appliedMaxOnly_ = maxDistanceOnly;
  return world.CreateJoint(&def);
}

void DistanceJoint2D::ApplyLive() {
  if (distance == appliedDistance_ && maxDistanceOnly == appliedMaxOnly_) return;
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  float length = std::max(distance, b2_linearSlop);
  j->SetMinLength(0);  // always valid, so the new maximum can be set either way
  j->SetMaxLength(length);
  j->SetMinLength(maxDistanceOnly ? 0.0f : length);
  j->SetLength(length);
  // A sleeping body would not react to the new length.
  j->GetBodyB()->SetAwake(true);
  appliedDistance_ = distance;
  appliedMaxOnly_ = maxDistanceOnly;
}

BRAMBLET_REGISTER(DistanceJoint2D, "DistanceJoint2D", AnchoredJoint2D) {
  t.Field("distance", &DistanceJoint2D::distance);
  t.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance);
  t.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
}

}  // namespace engine
