/*
 * Draws quads into a CPU pixel buffer by inverse mapping: a pixel centre is carried back to brush
 * coordinates, the brush is sampled there, and the tinted result is blended into straight-alpha
 * bytes. Stamp clips the quad's bounding box, refreshes the premultiplied brush cache, then hands
 * a rectangle to StampAxisAligned or tests two triangles itself. Both paths read that cache, so
 * PrepareBrush must run first; a cached width of 0 means a plain quad. Colours stay premultiplied
 * until BlendPixel, and ApplyRegion then reports the touched area.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Rounds to nearest, so a byte divided by 255 comes back unchanged; 0.5 gives 127.5 + 0.5 = 128,
// where truncation would give 127.
inline std::uint8_t ToByteRounded(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Blends one premultiplied source pixel (0..1) into a straight-alpha byte pixel.
inline void BlendPixel(std::uint8_t* d, const float s[4], BlendMode mode) {
  constexpr float k = 1.0f / 255.0f;
  const float sa = s[3];
  const float da = d[3] * k;
  switch (mode) {
    case BlendMode::Alpha: {
      if (sa <= 0) return;
      if (d[3] == 255) {  // the usual canvas: opaque stays opaque, no division
        for (int c = 0; c < 3; ++c) d[c] = ToByteRounded(s[c] + d[c] * k * (1 - sa));
        return;
      }
      // The target stores straight colour, so the premultiplied sum is divided by the new alpha.
      // Half-transparent white over black at byte alpha 128 gives outA of about 0.75 and colour
      // 0.5 / 0.75, byte 170.
      float outA = sa + da * (1 - sa);
      float keep = da * (1 - sa);
      float inv = outA > 0 ? 1.0f / outA : 0.0f;
      for (int c = 0; c < 3; ++c) d[c] = ToByteRounded((s[c] + d[c] * k * keep) * inv);
      d[3] = ToByteRounded(outA);
      return;
    }
    case BlendMode::Additive: {
      if (sa <= 0) return;
      float outA = sa + da * (1 - sa);
      // The source is already weighted by its alpha, so it is added as it is; sums above 1
      // saturate in ToByteRounded.
      for (int c = 0; c < 3; ++c) d[c] = ToByteRounded(d[c] * k + s[c]);
      d[3] = ToByteRounded(outA);
      return;
    }
    case BlendMode::Multiply: {
      // The factor runs from 1 at zero alpha to the source colour at full alpha, and the target's
      // alpha is left alone. Colour 0.5 at alpha 0.5 has s = 0.25, so the factor is 0.75 and byte
      // 200 becomes 150.
      for (int c = 0; c < 3; ++c) d[c] = ToByteRounded(d[c] * k * (1 - sa + s[c]));
      return;
    }
    case BlendMode::None: {
      // Undoes the premultiplication, since the bytes are replaced by straight colour; zero alpha
      // writes 0, 0, 0, 0 instead of dividing by zero.
      float inv = sa > 0 ? 1.0f / sa : 0.0f;
      for (int c = 0; c < 3; ++c) d[c] = ToByteRounded(s[c] * inv);
      d[3] = ToByteRounded(sa);
      return;
    }
    case BlendMode::Erase: {
      if (sa <= 0) return;
      std::uint8_t a = ToByteRounded(da * (1 - sa));
      // Tested on the rounded byte, so a pixel whose remaining alpha rounds to 0 also loses its
      // colour.
      if (a == 0) d[0] = d[1] = d[2] = 0;
      d[3] = a;
      return;
    }
  }
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) { name = "RenderTexture"; }

void RenderTexture::Clear(Color color) {
  const std::uint8_t px[4] = {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                              Color::ToByte(color.a)};
  std::uint8_t* p = pixels().rgba.data();
  const std::size_t n = pixels().rgba.size() / 4;
  for (std::size_t i = 0; i < n; ++i, p += 4) std::memcpy(p, px, 4);
  Apply();
}

void RenderTexture::PrepareBrush(const Texture* brush) {
  if (!brush || brush->width() <= 0 || brush->height() <= 0) {
    // Forgetting the serial matters: the same brush coming back would otherwise match the cache
    // while its size is still 0, and be drawn as a plain quad.
    brushSerial_ = 0;
    brushWidth_ = brushHeight_ = 0;
    return;
  }
  // Set before the cache test, so a changed filter mode takes effect even when serial and version
  // still match.
  brushPoint_ = brush->filterMode == FilterMode::Point;
  if (brushSerial_ == brush->serial() && brushVersion_ == brush->version()) return;
  brushSerial_ = brush->serial();
  brushVersion_ = brush->version();
  brushWidth_ = brush->width();
  brushHeight_ = brush->height();
  const auto& src = brush->pixels().rgba;
  brushPremultiplied_.resize(src.size());
  constexpr float k = 1.0f / 255.0f;
  // Premultiplying lets the bilinear filter mix texels without hidden colour from transparent ones
  // bleeding into the edges. Sampling reads this copy, so a target stamped with itself does not
  // read pixels it has just written.
  for (std::size_t i = 0; i < src.size(); i += 4) {
    float a = src[i + 3] * k;
    brushPremultiplied_[i] = src[i] * k * a;
    brushPremultiplied_[i + 1] = src[i + 1] * k * a;
    brushPremultiplied_[i + 2] = src[i + 2] * k * a;
    brushPremultiplied_[i + 3] = a;
  }
}

// Needs a non-empty cached brush: with a width or height of 0 the clamps would get an upper bound
// of -1.
void RenderTexture::Sample(float u, float v, float out[4]) const {
  const int bw = brushWidth_, bh = brushHeight_;
  const float* px = brushPremultiplied_.data();
  if (brushPoint_) {
    int x = std::clamp(static_cast<int>(u * bw), 0, bw - 1);  // u, v >= 0: truncation is floor
    int y = std::clamp(static_cast<int>(v * bh), 0, bh - 1);
    std::memcpy(out, px + (static_cast<std::size_t>(y) * bw + x) * 4, sizeof(float) * 4);
    return;
  }
  // u, v lie in [0, 1), so fx, fy > -1 and truncating fx + 1 is floor(fx) + 1 (without the
  // library call std::floor costs on a baseline x86-64 build).
  float fx = u * bw - 0.5f, fy = v * bh - 0.5f;
  // Texel centres sit at half positions. With 4 texels, u = 0.5 gives fx = 1.5, an even mix of
  // texels 1 and 2; u = 0.05 gives fx = -0.3 and ix = -1, and both indices clamp to the edge
  // texel.
  int ix = static_cast<int>(fx + 1.0f) - 1, iy = static_cast<int>(fy + 1.0f) - 1;
  float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  int x0 = std::clamp(ix, 0, bw - 1), x1 = std::clamp(ix + 1, 0, bw - 1);
  int y0 = std::clamp(iy, 0, bh - 1), y1 = std::clamp(iy + 1, 0, bh - 1);
  const float* p00 = px + (static_cast<std::size_t>(y0) * bw + x0) * 4;
  const float* p10 = px + (static_cast<std::size_t>(y0) * bw + x1) * 4;
  const float* p01 = px + (static_cast<std::size_t>(y1) * bw + x0) * 4;
  const float* p11 = px + (static_cast<std::size_t>(y1) * bw + x1) * 4;
  for (int c = 0; c < 4; ++c) {
    float top = p00[c] + (p10[c] - p00[c]) * tx;
    float bottom = p01[c] + (p11[c] - p01[c]) * tx;
    out[c] = top + (bottom - top) * ty;
  }
}

void RenderTexture::Stamp(const Texture* brush, Rect r, Color tint, BlendMode mode) {
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  Stamp(brush, corners, tint, mode);
}

void RenderTexture::Stamp(const Texture* brush, const Vector2 corners[4], Color tint, BlendMode mode) {
  const int W = width(), H = height();
  if (W <= 0 || H <= 0) return;
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
  }
  if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) return;
  // Pixels whose centres can fall inside: centre x + 0.5 in [minX, maxX].
  const int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
  // The end is exclusive. A quad from 2 to 5 gives x0 = ceil(1.5) = 2 and x1 = floor(4.5) + 1 = 5,
  // so pixels 2, 3 and 4 are candidates.
  const int x1 = std::min(W, static_cast<int>(std::floor(maxX - 0.5f)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(H, static_cast<int>(std::floor(maxY - 0.5f)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  PrepareBrush(brush);
  const bool textured = brushWidth_ > 0;

  // Two affine maps from target pixels to brush uv: triangle A (corners 0, 1, 2) and
  // triangle B (0, 2, 3); for a parallelogram they are the same map.
  //   A: P = C0 + u (C1 - C0) + v (C2 - C1)     covers 0 <= v <= u < 1
  //   B: P = C0 + u (C2 - C3) + v (C3 - C0)     covers 0 <= u <  v < 1
  struct Map {
    float iu_x, iu_y, iv_x, iv_y;
    bool ok;
  };
  // Inverts the 2x2 matrix whose columns are the two edges. Edges (10, 0) and (0, 5) have det 50,
  // giving u = dx / 10 and v = dy / 5. A triangle with almost no area has no usable inverse and is
  // marked not ok.
  auto makeMap = [](Vector2 e1, Vector2 e2) {
    float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-9f) return Map{0, 0, 0, 0, false};
    float inv = 1.0f / det;
    return Map{e2.y * inv, -e2.x * inv, -e1.y * inv, e1.x * inv, true};
  };
  const Vector2 c0 = corners[0];
  const Map a = makeMap(corners[1] - corners[0], corners[2] - corners[1]);
  const Map b = makeMap(corners[2] - corners[3], corners[3] - corners[0]);
  // One collapsed triangle is allowed: the loop below still draws the other.
  if (!a.ok && !b.ok) return;

  // Tint as bytes first, so an opaque brush pixel comes out as exactly the tint's bytes.
  constexpr float k = 1.0f / 255.0f;
  const float tr = Color::ToByte(tint.r) * k, tg = Color::ToByte(tint.g) * k, tb = Color::ToByte(tint.b) * k;
  const float ta = Color::ToByte(tint.a) * k;

  const Vector2* c = corners;
  // Exact comparison sends only true rectangles to the fast path, mirrored ones included; a
  // quarter turn fails it and takes the general loop. Width and height are not zero here, because
  // both maps would then have failed above.
  if (c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x) {
    const float premultipliedTint[4] = {tr * ta, tg * ta, tb * ta, ta};
    StampAxisAligned(corners, x0, y0, x1, y1, premultipliedTint, mode);
    return;
  }

  Bitmap& img = pixels();
  for (int y = y0; y < y1; ++y) {
    const float dy = y + 0.5f - c0.y;
    std::uint8_t* row = img.Pixel(0, y);
    for (int x = x0; x < x1; ++x) {
      const float dx = x + 0.5f - c0.x;
      float u = 0, v = 0;
      bool inside = false;
      if (a.ok) {
        u = a.iu_x * dx + a.iu_y * dy;
        v = a.iv_x * dx + a.iv_y * dy;
        // The diagonal u == v belongs to this triangle and is excluded from the other. The
        // accepted range also keeps u and v in [0, 1), as Sample requires.
        inside = v >= 0 && u < 1 && v <= u;
      }
      // Tried only when the first triangle missed, so a pixel is blended at most once even if the
      // two triangles overlap.
      if (!inside && b.ok) {
        u = b.iu_x * dx + b.iu_y * dy;
        v = b.iv_x * dx + b.iv_y * dy;
        inside = u >= 0 && v < 1 && u < v;
      }
      if (!inside) continue;
      float s[4];
      if (textured) {
        Sample(u, v, s);
      } else {
        s[0] = s[1] = s[2] = s[3] = 1.0f;
      }
      // Colour takes the tint's colour and alpha, alpha takes the tint's alpha, which keeps the
      // result premultiplied for BlendPixel.
      s[0] *= tr * ta;
      s[1] *= tg * ta;
      s[2] *= tb * ta;
      s[3] *= ta;
      BlendPixel(row + static_cast<std::size_t>(x) * 4, s, mode);
    }
  }
  // Reports the whole clipped bounding box, including pixels the triangle tests rejected.
  ApplyRegion(x0, y0, x1 - x0, y1 - y0);
}

void RenderTexture::StampAxisAligned(const Vector2 corners[4], int x0, int y0, int x1, int y1, const float tint[4],
                                     BlendMode mode) {
  const float left = corners[0].x, width = corners[1].x - corners[0].x;
  const float top = corners[0].y, height = corners[3].y - corners[0].y;
  const bool textured = brushWidth_ > 0;
  // Works out the taps of one axis over the pixels [from, to); returns the covered run
  // (the pixels whose centre maps into [0, 1)) in first / last.
  auto taps = [&](std::vector<Tap>& out, int from, int to, float origin, float extent, int texels, int& first,
                  int& last) {
    out.clear();
    first = to, last = from;
    for (int p = from; p < to; ++p) {
      // A negative extent (a mirrored quad) works too: origin and extent change sign together. As
      // u is monotonic in p, the covered pixels form one run, and the tap of pixel p lies at index
      // p - first.
      float u = (p + 0.5f - origin) / extent;
      if (!(u >= 0 && u < 1)) continue;
      if (first == to) first = p;
      last = p + 1;
      Tap tap{0, 0, 0};
      if (textured) {
        if (brushPoint_) {
          // The weight stays 0, so the bilinear loop below returns this nearest texel unchanged.
          tap.i0 = tap.i1 = std::clamp(static_cast<int>(u * texels), 0, texels - 1);
        } else {
          // With 4 texels over 8 pixels, pixel 0 gives f = -0.25 and clamps to texel 0 twice;
          // pixel 1 gives f = 0.25, texels 0 and 1 with weight 0.25 on the second.
          float f = u * texels - 0.5f;  // > -1: truncating f + 1 is floor(f) + 1
          int i = static_cast<int>(f + 1.0f) - 1;
          tap = {std::clamp(i, 0, texels - 1), std::clamp(i + 1, 0, texels - 1), f - static_cast<float>(i)};
        }
      }
      out.push_back(tap);
    }
  };
  int xa, xb, ya, yb;
  taps(columnTaps_, x0, x1, left, width, brushWidth_, xa, xb);
  taps(rowTaps_, y0, y1, top, height, brushHeight_, ya, yb);
  // An axis with no covered pixel keeps first = to and last = from, which is caught here before
  // anything is written.
  if (xa >= xb || ya >= yb) return;

  Bitmap& img = pixels();
  const std::size_t rowFloats = static_cast<std::size_t>(brushWidth_) * 4;
  for (int y = ya; y < yb; ++y) {
    std::uint8_t* d = img.Pixel(xa, y);
    if (!textured) {
      for (int x = xa; x < xb; ++x, d += 4) BlendPixel(d, tint, mode);
      continue;
    }
    const Tap& row = rowTaps_[static_cast<std::size_t>(y - ya)];
    const float* r0 = brushPremultiplied_.data() + static_cast<std::size_t>(row.i0) * rowFloats;
    const float* r1 = brushPremultiplied_.data() + static_cast<std::size_t>(row.i1) * rowFloats;
    const float ty = row.t;
    for (int x = xa; x < xb; ++x, d += 4) {
      const Tap& col = columnTaps_[static_cast<std::size_t>(x - xa)];
      const float* p00 = r0 + col.i0 * 4;
      const float* p10 = r0 + col.i1 * 4;
      const float* p01 = r1 + col.i0 * 4;
      const float* p11 = r1 + col.i1 * 4;
      float s[4];
      // The same interpolation as Sample, along x and then y, with the premultiplied tint applied
      // in the same step.
      for (int ch = 0; ch < 4; ++ch) {
        float a = p00[ch] + (p10[ch] - p00[ch]) * col.t;
        float b = p01[ch] + (p11[ch] - p01[ch]) * col.t;
        s[ch] = (a + (b - a) * ty) * tint[ch];
      }
      BlendPixel(d, s, mode);
    }
  }
  ApplyRegion(xa, ya, xb - xa, yb - ya);
}

bool RenderTexture::CopyFrom(const Texture& source) {
  // Leaves early so that SetPixels is not handed this texture's own storage; nothing is marked as
  // changed.
  if (&source == this) return true;
  if (source.width() != width() || source.height() != height()) return false;
  return SetPixels(source.pixels().rgba);
}

bool RenderTexture::CopyTo(Texture& destination) const {
  if (&destination == this) return true;
  if (destination.width() != width() || destination.height() != height()) return false;
  return destination.SetPixels(pixels().rgba);
}

bool RenderTexture::Blit(const Texture& source, RenderTexture& destination) { return destination.CopyFrom(source); }

}  // namespace engine
