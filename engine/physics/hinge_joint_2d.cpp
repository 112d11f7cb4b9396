/*
 * Makes a Box2D revolute joint, passes changed limits and motor settings to it, and after a step
 * corrects an angle that got past a limit. The fields are in degrees and Box2D works in radians,
 * so values are converted on the way in and out. The live joint is itself the record of what was
 * last applied, so no copies are kept here.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/reflect/type_builder.h"

namespace engine {

b2Joint* HingeJoint2D::Create(b2World& world, b2Body* connected, Rigidbody2D* connectedRigidbody, b2Body* own) {
  Vector2 ownWorld, connectedWorld;
  ResolveAnchors(connectedRigidbody, ownWorld, connectedWorld);
  b2RevoluteJointDef def;
  def.bodyA = connected;
  def.bodyB = own;
  def.localAnchorA = connected->GetLocalPoint({connectedWorld.x, connectedWorld.y});
  def.localAnchorB = own->GetLocalPoint({ownWorld.x, ownWorld.y});
  // The relative rotation at this moment becomes angle zero: with the connected body at 30 degrees
  // and this one at 90, the joint reads 0, and 10 once this body reaches 100.
  def.referenceAngle = own->GetAngle() - connected->GetAngle();
  def.collideConnected = enableCollision;
  def.enableLimit = useLimits;
  // Box2D expects the lower limit not to exceed the upper, so swapped fields are put in order: min
  // 45 and max -45 give -45 to 45.
  def.lowerAngle = std::min(limits.min, limits.max) * kDeg2Rad;
  def.upperAngle = std::max(limits.min, limits.max) * kDeg2Rad;
  def.enableMotor = useMotor;
  def.motorSpeed = motor.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
  return world.CreateJoint(&def);
}

void HingeJoint2D::ApplyLive() {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  float lower = std::min(limits.min, limits.max) * kDeg2Rad;
  float upper = std::max(limits.min, limits.max) * kDeg2Rad;
  // Set by a real difference alone, so a resting body is not woken by a sync that changes nothing.
  bool wake = false;
  if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits), wake = true;
  if (j->GetLowerLimit() != lower || j->GetUpperLimit() != upper) j->SetLimits(lower, upper), wake = true;
  if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor), wake = true;
  if (j->GetMotorSpeed() != motor.motorSpeed * kDeg2Rad) j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad), wake = true;
  if (j->GetMaxMotorTorque() != std::max(0.0f, motor.maxMotorTorque))
    j->SetMaxMotorTorque(std::max(0.0f, motor.maxMotorTorque)), wake = true;
  if (wake) j->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::AfterStep() {
  if (!useLimits) return;
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  b2Body* a = j->GetBodyA();
  b2Body* b = j->GetBodyB();
  if (b->GetType() != b2_dynamicBody) return;
  // Within a quarter of a degree the solver's own limit is trusted.
  constexpr float kTolerance = 0.25f * kDeg2Rad;
  float angle = j->GetJointAngle();
  float target;
  if (angle < j->GetLowerLimit() - kTolerance) target = j->GetLowerLimit();
  else if (angle > j->GetUpperLimit() + kTolerance) target = j->GetUpperLimit();
  else return;
  // At 95 degrees with an upper limit of 90, turn is -5 degrees. Position and angle are turned by
  // the same amount about the pivot, so the anchor stays in place.
  float turn = target - angle;
  b2Vec2 pivot = a->GetWorldPoint(j->GetLocalAnchorA());
  b2Rot q(turn);
  b->SetTransform(pivot + b2Mul(q, b->GetPosition() - pivot), b->GetAngle() + turn);
  // A body still turning further out stops against the limit: it keeps only the connected
  // body's own motion about the pivot.
  float relative = b->GetAngularVelocity() - a->GetAngularVelocity();
  // Opposite signs mean the body is still moving away from the limit; one already on its way back
  // keeps its speed.
  if ((turn > 0 && relative < 0) || (turn < 0 && relative > 0)) {
    float wA = a->GetAngularVelocity();
    b->SetAngularVelocity(wA);
    b->SetLinearVelocity(a->GetLinearVelocityFromWorldPoint(pivot) + b2Cross(wA, b->GetWorldCenter() - pivot));
  }
}

float HingeJoint2D::jointAngle() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0.0f;
}

BRAMBLET_REGISTER(HingeJoint2D, "HingeJoint2D", AnchoredJoint2D) {
  t.Field("useLimits", &HingeJoint2D::useLimits);
  t.Field("limits", &HingeJoint2D::limits);
  t.Field("useMotor", &HingeJoint2D::useMotor);
  t.Field("motor", &HingeJoint2D::motor);
}

}  // namespace engine
