/*
 * Connects a component to its Box2D body through the physics world that holds it. Enabling hands
 * the component to the current world; disabling or destroying it takes it out. Setters and forces
 * go through Body(), which syncs with the world first, while getters read the body as it stands
 * and fall back to pending values or the transform when there is none. Angles are degrees outside
 * and radians in Box2D, so both directions convert.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/type_builder.h"

namespace engine {

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Remove(this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->Remove(this);
}

b2Body* Rigidbody2D::Body() const {
  if (!world_) return nullptr;
  // SyncBody needs a mutable component, although asking for the body is const to callers.
  auto* self = const_cast<Rigidbody2D*>(this);
  world_->SyncBody(self);
  // A new body, or one whose mass changed, needs its shapes and mass before forces apply.
  if (massDirty_) world_->SyncTransforms();
  return body_;
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  int bits = static_cast<int>(constraints);
  int flag = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
  // Only the rotation bit changes: freezing with FreezePositionX (1) set gives 5, and unfreezing
  // FreezeAll (7) leaves FreezePosition (3).
  constraints = static_cast<RigidbodyConstraints2D>(freeze ? bits | flag : bits & ~flag);
}

Vector2 Rigidbody2D::velocity() const {
  if (body_) {
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
  }
  return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (b2Body* b = Body()) {
    b->SetLinearVelocity({v.x, v.y});
    // A zero velocity does not wake a sleeping body.
    if (v.x != 0 || v.y != 0) b->SetAwake(true);
  } else {
    pendingVelocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = Body()) {
    b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    if (degreesPerSecond != 0) b->SetAwake(true);
  } else {
    pendingAngularVelocity_ = degreesPerSecond;
  }
}

Vector2 Rigidbody2D::position() const {
  if (body_) {
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
  }
  Vector3 p = transform()->position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform()->rotation(); }

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  // Only records the target, so a second call before the step replaces the first. The flag is
  // separate because (0, 0) is a valid target.
  hasMoveTarget_ = true;
  moveTarget_ = worldPosition;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
  hasRotateTarget_ = true;
  rotateTarget_ = worldDegrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  b2Body* b = Body();
  // With no body the force is dropped, not kept for later as a velocity is.
  if (!b) return;
  if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  b2Body* b = Body();
  if (!b) return;
  // A push off the centre of mass also changes the spin.
  if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  else b->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = Body();
  if (!b) return;
  if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
  else b->ApplyTorque(torque, true);
}

// Without a body this is false, so IsAwake() reports true.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (b2Body* b = Body()) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (b2Body* b = Body()) b->SetAwake(false);
}

float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  // Box2D gives inertia about the body's origin; the parallel axis theorem moves it to the centre
  // of mass. With inertia 20, mass 2 and centre (3, 0), the result is 20 - 2 * 9 = 2.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (body_) {
    b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
  }
  // With no body the transform's position stands in, whatever the shapes' layout.
  Vector3 p = transform()->position();
  return {p.x, p.y};
}

// Velocities and move targets are not registered here, only settings and the two sleep calls.
BRAMBLET_REGISTER(Rigidbody2D, "Rigidbody2D", Component) {
  t.Field("bodyType", &Rigidbody2D::bodyType);
  t.Field("mass", &Rigidbody2D::mass);
  t.Field("useAutoMass", &Rigidbody2D::useAutoMass);
  t.Field("gravityScale", &Rigidbody2D::gravityScale);
  t.Field("linearDrag", &Rigidbody2D::linearDrag);
  t.Field("angularDrag", &Rigidbody2D::angularDrag);
  t.Field("constraints", &Rigidbody2D::constraints);
  t.Field("simulated", &Rigidbody2D::simulated);
  t.Field("sleepMode", &Rigidbody2D::sleepMode);
  t.Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode);
  t.Method("WakeUp", &Rigidbody2D::WakeUp);
  t.Method("Sleep", &Rigidbody2D::Sleep);
}

}  // namespace engine
