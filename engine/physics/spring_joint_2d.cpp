/*
 * Builds a Box2D distance joint from the spring's settings and keeps it current. Create makes the
 * joint and records the values it used; ApplyLive compares the fields with that record and sends
 * changes through the same Configure helper.
 */
#include "engine/physics/spring_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

// Rest length, limits and spring constants of a spring joint with these settings.
void Configure(b2DistanceJoint* j, float distance, float frequency, float dampingRatio) {
  float length = std::max(distance, b2_linearSlop);
  float stiffness = 0, damping = 0;
  if (frequency > 0) b2LinearStiffness(stiffness, damping, frequency, std::max(0.0f, dampingRatio), j->GetBodyA(), j->GetBodyB());
  // Box2D keeps the minimum at or below the maximum, so the minimum drops first. Going from a
  // rigid 5 to a rigid 2 without this step, the old minimum would hold the maximum at 5.
  j->SetMinLength(0);
  j->SetMaxLength(frequency > 0 ? FLT_MAX : length);
  j->SetMinLength(frequency > 0 ? 0.0f : length);
  j->SetLength(length);
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

}  // namespace

b2Joint* SpringJoint2D::Create(b2World& world, b2Body* connected, Rigidbody2D* connectedRigidbody, b2Body* own) {
  Vector2 ownWorld, connectedWorld;
  ResolveAnchors(connectedRigidbody, ownWorld, connectedWorld);
  // The measurement overwrites the public field, so the applied record below holds the measured
  // length and ApplyLive sees no change.
  if (autoConfigureDistance) distance = Vector2::Distance(ownWorld, connectedWorld);
  b2DistanceJointDef def;
  def.bodyA = connected;
  def.bodyB = own;
  def.localAnchorA = connected->GetLocalPoint({connectedWorld.x, connectedWorld.y});
  def.localAnchorB = own->GetLocalPoint({ownWorld.x, ownWorld.y});
  def.length = std::max(distance, b2_linearSlop);
  def.collideConnected = enableCollision;
  auto* j = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
  Configure(j, distance, frequency, dampingRatio);
  builtAutoDistance_ = autoConfigureDistance;
  appliedDistance_ = distance;
  appliedFrequency_ = frequency;
  appliedDamping_ = dampingRatio;
  return j;
}

void SpringJoint2D::ApplyLive() {
  if (distance == appliedDistance_ && frequency == appliedFrequency_ && dampingRatio == appliedDamping_) return;
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  Configure(j, distance, frequency, dampingRatio);
  // A sleeping body would not react to the new settings. Body B is the joint's own body, as set in
  // Create.
  j->GetBodyB()->SetAwake(true);
  appliedDistance_ = distance;
  appliedFrequency_ = frequency;
  appliedDamping_ = dampingRatio;
}

BRAMBLET_REGISTER(SpringJoint2D, "SpringJoint2D", AnchoredJoint2D) {
  t.Field("distance", &SpringJoint2D::distance);
  t.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance);
  t.Field("frequency", &SpringJoint2D::frequency);
  t.Field("dampingRatio", &SpringJoint2D::dampingRatio);
}

}  // namespace engine
