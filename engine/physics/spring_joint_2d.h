#pragma once
// SpringJoint2D: a spring between the anchor and the connected anchor with a rest length of
// `distance` world units. frequency is the spring's oscillation in hertz (0 makes it rigid),
// dampingRatio 0 … 1 how quickly the oscillation dies out (1: without overshoot). With
// autoConfigureDistance the rest length is measured when the joint is made.

#include "engine/physics/joint_2d.h"

namespace engine {

class SpringJoint2D : public AnchoredJoint2D {
 public:
  SpringJoint2D() { autoConfigureConnectedAnchor = false; }

  float distance = 1;  // world units
  bool autoConfigureDistance = true;
  float frequency = 1;  // hertz
  float dampingRatio = 0;

 protected:
  b2Joint* Create(b2World& world, b2Body* connected, Rigidbody2D* connectedRigidbody, b2Body* own) override;
  bool NeedsRemake() const override { return AnchorsChanged() || builtAutoDistance_ != autoConfigureDistance; }
  void ApplyLive() override;

 private:
  bool builtAutoDistance_ = true;
  float appliedDistance_ = -1, appliedFrequency_ = -1, appliedDamping_ = -1;
};

}  // namespace engine
