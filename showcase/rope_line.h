#pragma once
// Gallery.RopeLine: draws a string between two points with the SpriteRenderer on the same
// object: its sprite (pivot at the top, hanging down) is put at the first point, turned
// towards the second and stretched to reach it. The points are objects' positions plus
// offsets in their local space (the anchor of a joint). Runs in LateUpdate, after physics has
// written the bodies' poses.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace bramblet::gallery {

class RopeLine : public engine::Component {
 public:
  engine::Handle<engine::Transform> from;
  engine::Vector2 fromOffset;
  engine::Handle<engine::Transform> to;
  engine::Vector2 toOffset;

  void LateUpdate() override;
  void Start() override { LateUpdate(); }
};

}  // namespace bramblet::gallery
