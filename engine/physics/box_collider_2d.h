#pragma once
// BoxCollider2D: a rectangle of `size` local units centred on `offset`, turned and scaled with
// its transform.

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};  // local units; a box with no width or height has no shape

  void MakeShapes(const Affine2D& localToBody, std::vector<ColliderShape>& out) const override;

 protected:
  bool GeometryChanged() const override { return builtSize_ != size; }
  void KeepGeometry() override { builtSize_ = size; }

 private:
  Vector2 builtSize_;
};

}  // namespace engine
