#pragma once
// HingeJoint2D: pins this object's body to the connected body (or the world) at the anchor and
// lets it turn about that point. Angles are in degrees, counter-clockwise, measured from the
// two bodies' relative rotation when the joint was made; limits keep jointAngle between
// limits.min and limits.max: the solver's limit is backed by a correction after each step that
// turns this object's body back onto the limit about the anchor and stops its turning
// further out, so long arms with little inertia (which the solver alone lets swing through
// a limit) stop there too. The motor
// turns the body at motor.motorSpeed degrees per second with at most motor.maxMotorTorque.

#include "engine/physics/joint_2d.h"
#include "engine/reflect/field_codec.h"

namespace engine {

struct JointAngleLimits2D {
  float min = 0;    // degrees
  float max = 359;  // degrees
  static void Describe(RecordFields<JointAngleLimits2D>& f) {
    f.Field("min", &JointAngleLimits2D::min).Field("max", &JointAngleLimits2D::max);
  }
};

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // physics engine torque units
  static void Describe(RecordFields<JointMotor2D>& f) {
    f.Field("motorSpeed", &JointMotor2D::motorSpeed).Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
  }
};

class HingeJoint2D : public AnchoredJoint2D {
 public:
  bool useLimits = false;
  JointAngleLimits2D limits;
  bool useMotor = false;
  JointMotor2D motor;

  // The current angle and turning speed of the joint, in degrees and degrees per second
  // (0 while the joint does not exist).
  float jointAngle() const;
  float jointSpeed() const;

 protected:
  b2Joint* Create(b2World& world, b2Body* connected, Rigidbody2D* connectedRigidbody, b2Body* own) override;
  bool NeedsRemake() const override { return AnchorsChanged(); }
  void ApplyLive() override;
  void AfterStep() override;
};

}  // namespace engine
