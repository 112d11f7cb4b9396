/*
 * Recomputes the sprite's position, rotation and y scale from the two end points every frame. If
 * an end, the renderer or its sprite is missing, the pose stays as it was.
 */
#include "showcase/rope_line.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace bramblet::gallery {

void RopeLine::LateUpdate() {
  engine::Transform* a = from.Get();
  engine::Transform* b = to.Get();
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!a || !b || !renderer || !renderer->sprite) return;
  engine::Vector2 p = a->TransformPoint(fromOffset);
  engine::Vector2 q = b->TransformPoint(toOffset);
  // One vector gives both angle and length. For a second point straight below, atan2 yields -90
  // degrees and the added 90 leaves the sprite unturned.
  engine::Vector2 d = q - p;
  float length = d.Length();
  float spriteLength = renderer->sprite->worldSize().y;
  if (spriteLength <= 0) return;
  float z = transform()->position().z;
  transform()->SetPosition({p.x, p.y, z});
  // The sprite hangs down (-y) from its pivot: turn -y onto the direction of the second point.
  transform()->SetRotation(std::atan2(d.y, d.x) * engine::kRad2Deg + 90.0f);
  engine::Vector3 s = transform()->localScale();
  // A distance of 3 with a sprite 1.5 high gives a y scale of 2; x is kept, so stretching does not
  // change the string's width.
  transform()->SetLocalScale({s.x, length / spriteLength, s.z});
}

BRAMBLET_REGISTER(RopeLine, "Gallery.RopeLine", engine::Component) {
  t.Field("from", &RopeLine::from);
  t.Field("fromOffset", &RopeLine::fromOffset);
  t.Field("to", &RopeLine::to);
  t.Field("toOffset", &RopeLine::toOffset);
}

}  // namespace bramblet::gallery
