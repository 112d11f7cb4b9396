#pragma once
// RenderTexture: a texture that is drawn into, the canvas of the finger-drawing pad. Its
// pixels are drawn on the CPU, so every machine (a window or a headless test) gets the same
// bytes. It *is* a Texture: a Sprite made of it shows on a SpriteRenderer or an interface
// image, and each drawing call marks the touched pixels for upload (no Apply needed).
//
// Coordinates are target pixels with the origin at the top-left corner, y down (row 0 is the
// top row, like Bitmap). A pixel is covered when its centre lies inside the quad.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  // A width x height target, every pixel transparent (0, 0, 0, 0).
  RenderTexture(int width, int height);

  // Sets every pixel to the colour (bytes by clamping, times 255, truncating).
  void Clear(Color color);

  // Draws `brush` (null: a plain quad) tinted by `tint` into the quad whose corners are, in
  // order, top left, top right, bottom right, bottom left (the brush's top-left texel goes to
  // the first corner). The brush is sampled bilinearly (or nearest, for FilterMode::Point) with
  // clamped edges. `mode` says how it meets the pixels already there:
  //   Alpha     straight-alpha "over" (an opaque brush pixel becomes tint * brush exactly)
  //   Additive  adds the colour times its alpha
  //   Multiply  multiplies by the colour, weighted by its alpha
  //   None      replaces the pixels with the brush's colour and alpha
  //   Erase     removes alpha in proportion to the brush's alpha; colour is kept until the
  //             pixel is fully transparent (then 0, 0, 0, 0)
  // Only the quad's bounding box (clipped to the target) is visited.
  void Stamp(const Texture* brush, const Vector2 corners[4], Color tint, BlendMode mode = BlendMode::Alpha);
  // The same for an axis-aligned rectangle: x, y its top-left corner, in target pixels.
  void Stamp(const Texture* brush, Rect targetRect, Color tint, BlendMode mode = BlendMode::Alpha);

  // Copies every pixel of a texture of the same size into this one; false (nothing changes)
  // when the sizes differ.
  bool CopyFrom(const Texture& source);
  // Copies this target's pixels into another texture of the same size (marking it changed);
  // false when the sizes differ.
  bool CopyTo(Texture& destination) const;
  // destination.CopyFrom(source).
  static bool Blit(const Texture& source, RenderTexture& destination);

 private:
  // The brush as premultiplied floats (r*a, g*a, b*a, a; 0..1), rebuilt when the brush or its
  // version changes, so stamping a stroke allocates nothing.
  void PrepareBrush(const Texture* brush);
  void Sample(float u, float v, float out[4]) const;
  // The common case, a quad with edges along the axes: u depends on x only and v on y only,
  // so the brush taps are worked out once per column and once per row.
  void StampAxisAligned(const Vector2 corners[4], int x0, int y0, int x1, int y1, const float tint[4], BlendMode mode);

  struct Tap {
    int i0, i1;  // texel column (or row) below and above the sample point, clamped
    float t;     // weight of i1
  };
  std::vector<Tap> columnTaps_;
  std::vector<Tap> rowTaps_;

  std::vector<float> brushPremultiplied_;
  std::uint64_t brushSerial_ = 0;
  std::uint64_t brushVersion_ = 0;
  int brushWidth_ = 0, brushHeight_ = 0;
  bool brushPoint_ = false;
};

}  // namespace engine
