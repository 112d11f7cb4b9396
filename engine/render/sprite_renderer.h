#pragma once
// SpriteRenderer: draws a sprite at its object's transform (position, rotation, scale), tinted
// by color, optionally mirrored. The sprite's pivot sits at the object's position; its size in
// the world is the sprite's worldSize times the object's scale.

#include <memory>

#include "engine/math/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();  // multiplies the sprite's pixels (straight alpha)
  bool flipX = false;            // mirrors the picture about the pivot's vertical line
  bool flipY = false;
  BlendMode blendMode = BlendMode::Alpha;
  // A drop shadow: the sprite's shape again, in shadowColor (times the sprite's alpha), shifted
  // by shadowOffset world units (not turned with the object), drawn just under the sprite.
  bool dropShadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vector2 shadowOffset{0.05f, -0.2f};

  void Draw(DrawList& list, const CameraView& view) override;
  Rect WorldBounds() const override;

  // The sprite's four corners in world space: top left, top right, bottom right, bottom left.
  // False when there is no sprite.
  bool WorldCorners(Vector2 out[4]) const;
};

}  // namespace engine
