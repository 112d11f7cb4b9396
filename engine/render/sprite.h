#pragma once
// Sprite: a rectangle of a texture with a pivot and a size in world units. Loaded by content
// path ("picture/Select1": an .svg or .png; SVGs are rasterised at a resolution that suits the
// size they are drawn at) or created at run time from a texture.

#include <memory>
#include <string>

#include "engine/math/math.h"

namespace engine {

class Texture;

class Sprite {
 public:
  // rect: pixels of the texture, origin bottom left (so pivot and rect read like the editor's);
  // pivot: fraction of the rect, (0.5, 0.5) is the centre; pixelsPerUnit: texture pixels in one
  // world unit.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // Both return null (and log) for a null texture; the rect is clipped to the texture and a
  // pixelsPerUnit that is not positive becomes 100. authoredSize starts as the rect's size.

  std::string name;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }  // fraction of the rect
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units and the local-space bounds with the pivot at the origin.
  Vector2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  Rect bounds() const;
  // The rectangle in 0..1 texture coordinates, v down (what DrawList::Quad takes).
  Rect uv() const;

  // The size, in pixels, at which the picture was authored (an SVG's own size); a sprite of an
  // SVG may carry a texture rasterised at another scale: rect and pixelsPerUnit are scaled
  // together so world sizes stay as authored.
  Vector2 authoredSize;

  // Edges kept unscaled when the sprite is stretched by 9-slicing, in texture pixels of the
  // rect (so they scale with the raster like the rect does). All zero: not sliced.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  };
  Border border;

  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
