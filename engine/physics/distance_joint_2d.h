#pragma once
// DistanceJoint2D: keeps the anchor of this object's body at `distance` world units from the
// connected anchor, like a rigid rod; with maxDistanceOnly it is a rope, which only stops the
// two from moving further apart. With autoConfigureDistance the distance is measured when the
// joint is made and written back to the field. The component's enabled flag is the joint's
// own switch: disabled, the bodies move freely.

#include "engine/physics/joint_2d.h"

namespace engine {

class DistanceJoint2D : public AnchoredJoint2D {
 public:
  DistanceJoint2D() { autoConfigureConnectedAnchor = false; }

  float distance = 1;  // world units
  bool autoConfigureDistance = true;
  bool maxDistanceOnly = false;

 protected:
  b2Joint* Create(b2World& world, b2Body* connected, Rigidbody2D* connectedRigidbody, b2Body* own) override;
  bool NeedsRemake() const override { return AnchorsChanged() || builtAutoDistance_ != autoConfigureDistance; }
  void ApplyLive() override;

 private:
  bool builtAutoDistance_ = true;
  float appliedDistance_ = -1;
  bool appliedMaxOnly_ = false;
};

}  // namespace engine
