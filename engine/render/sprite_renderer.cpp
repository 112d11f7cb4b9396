/*
 * Turns a sprite and its object's transform into one textured quad, or two with a drop shadow.
 * WorldCorners does the placing, and both the bounds and the drawing build on it; Draw then
 * carries the corners on to surface pixels through the camera's matrix. The registration at the
 * end makes the fields known to reflection.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

// Also false without a transform. The corners are named in the sprite's own space, where y runs
// up, so after a rotation the first need not be the uppermost.
bool SpriteRenderer::WorldCorners(Vector2 out[4]) const {
  if (!sprite || !transform()) return false;
  Rect b = sprite->bounds();
  Affine2D m = transform()->LocalToWorld();
  out[0] = m.Apply({b.xMin(), b.yMax()});
  out[1] = m.Apply({b.xMax(), b.yMax()});
  out[2] = m.Apply({b.xMax(), b.yMin()});
  out[3] = m.Apply({b.xMin(), b.yMin()});
  return true;
}

// The axis-aligned box around the turned corners: a 2 by 2 sprite rotated by 45 degrees gets about
// 2.83 by 2.83.
Rect SpriteRenderer::WorldBounds() const {
  Vector2 c[4];
  if (!WorldCorners(c)) return {};
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // A degenerate sprite still has a (tiny) extent, so it is culled like any other.
  return {x0, y0, std::max(x1 - x0, 1e-6f), std::max(y1 - y0, 1e-6f)};
}

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
  if (!sprite || !sprite->texture() || color.a <= 0) return;
  Vector2 c[4];
  if (!WorldCorners(c)) return;
  for (Vector2& p : c) p = view.worldToSurface.Apply(p);
  Rect uv = sprite->uv();
  // A negative extent runs the coordinates backwards, which mirrors the picture.
  if (flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
  if (flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
  if (dropShadow && shadowColor.a > 0) {
    Vector2 s[4];
    if (WorldCorners(s)) {
      // The offset is added in world space, before the camera's mapping, so it grows and shrinks
      // with the view but not with the object's scale.
      for (Vector2& p : s) p = view.worldToSurface.Apply(p + shadowOffset);
      Color tint = shadowColor;
      tint.a *= color.a;
      // Blended as Alpha whatever the sprite's own blendMode is, and added first so that the
      // sprite covers it.
      list.Quad(sprite->texture().get(), s, uv, tint, BlendMode::Alpha);
    }
  }
  list.Quad(sprite->texture().get(), c, uv, color, blendMode);
}

BRAMBLET_REGISTER(SpriteRenderer, "SpriteRenderer", Renderer) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Field("blendMode", &SpriteRenderer::blendMode);
  t.Field("dropShadow", &SpriteRenderer::dropShadow);
  t.Field("shadowColor", &SpriteRenderer::shadowColor);
  t.Field("shadowOffset", &SpriteRenderer::shadowOffset);
}

}  // namespace engine
