#pragma once
// CircleCollider2D: a circle of `radius` local units around `offset`. The radius is scaled by
// the larger of the transform's two lossy scale factors; it may be changed at run time (the
// shape is rebuilt before the next step or query).

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // local units; zero or less gives no shape

  void MakeShapes(const Affine2D& localToBody, std::vector<ColliderShape>& out) const override;

 protected:
  bool GeometryChanged() const override { return builtRadius_ != radius; }
  void KeepGeometry() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0;
};

}  // namespace engine
