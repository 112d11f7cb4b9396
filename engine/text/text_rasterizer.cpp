/*
 * Turns laid-out text into white pictures with coverage in alpha. Measure and both Render
 * overloads build the shared layout_ first, and each call replaces what Layout() returns. Drawing
 * then goes through DrawInto, which sizes and zeroes the pictures and stamps each glyph into the
 * fill and, if wanted, the outline. A failed Render or Draw leaves its pictures empty rather than
 * showing the last text. CompositeOutlined works later, on finished pictures alone.
 */
#include "engine/text/text_rasterizer.h"

#include <algorithm>
#include <cstddef>

#include "engine/log/log.h"

namespace engine {
namespace {

// Resizes in place, keeping the vector's capacity for the next text.
void Reset(Bitmap& image, int width, int height) {
  image.width = width;
  image.height = height;
  // assign zeroes every byte, old pixels included; Stamp needs this because it combines with the
  // alpha already there.
  image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void Clear(TextImage& out) {
  Reset(out.fill, 0, 0);
  Reset(out.outline, 0, 0);
  out.baseline = 0;
  out.lineCount = 0;
}

// Adds a glyph's coverage as the union of the two (a + b - ab), so glyphs that touch or overlap
// do not darken or saturate unevenly; covered pixels are white.
void Stamp(const GlyphBitmap& glyph, int penX, int baseline, Bitmap& image) {
  const int x0 = penX + glyph.left;
  const int y0 = baseline + glyph.top;
  // Clips in glyph coordinates. With x0 = -3, a glyph 8 wide and an image 10 wide, fromX is 3 and
  // toX is min(8, 13) = 8, so glyph columns 3..7 land on image columns 0..4.
  const int fromX = std::max(0, -x0), toX = std::min(glyph.width, image.width - x0);
  const int fromY = std::max(0, -y0), toY = std::min(glyph.height, image.height - y0);
  if (fromX >= toX || fromY >= toY) return;
  for (int y = fromY; y < toY; ++y) {
    const std::uint8_t* src = glyph.alpha.data() + static_cast<std::size_t>(y) * glyph.width;
    std::uint8_t* dst = image.Pixel(x0 + fromX, y0 + y);
    for (int x = fromX; x < toX; ++x, dst += 4) {
      const unsigned s = src[x];
      if (s == 0) continue;
      const unsigned d = dst[3];
      dst[0] = dst[1] = dst[2] = 255;
      // The product is rounded to nearest: 128 over 128 gives 256 - 64 = 192. When either side is
      // 255 the result is exactly 255, so the cast never wraps.
      dst[3] = static_cast<std::uint8_t>(d + s - (d * s + 127) / 255);
    }
  }
}

bool DrawInto(const TextLayout& layout, Bitmap& fill, Bitmap* outline) {
  const TextSize size = layout.Size();
  // Checked before any memory is sized, so an oversized text costs no allocation; a side of
  // exactly kMaxTextImageSide is still drawn.
  if (size.width > kMaxTextImageSide || size.height > kMaxTextImageSide) {
    Log::Error("text needs a ", size.width, "x", size.height, " picture, more than ",
               kMaxTextImageSide, " on a side");
    Reset(fill, 0, 0);
    if (outline) Reset(*outline, 0, 0);
    return false;
  }
  const int outlinePx = outline ? layout.Style().outlinePx : 0;
  Reset(fill, size.width, size.height);
  // An outline picture passed for a style without an outline is emptied, so one left from an
  // earlier text cannot linger.
  if (outline) Reset(*outline, outlinePx > 0 ? size.width : 0, outlinePx > 0 ? size.height : 0);
  for (const PlacedGlyph& glyph : layout.Glyphs()) {
    // Both bitmaps are stamped at the same pen position; each one's own left and top offsets place
    // it, which keeps text and outline aligned.
    Stamp(glyph.font->Glyph(glyph.codepoint, 0), glyph.x, glyph.baseline, fill);
    if (outlinePx > 0)
      Stamp(glyph.font->Glyph(glyph.codepoint, outlinePx), glyph.x, glyph.baseline, *outline);
  }
  return true;
}

}  // namespace

TextSize TextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
  if (!layout_.Build(utf8, style)) return TextSize{};
  return layout_.Size();
}

bool TextRasterizer::Render(std::string_view utf8, const TextStyle& style, TextImage& out) {
  if (!layout_.Build(utf8, style)) {
    Clear(out);
    return false;
  }
  return Draw(layout_, out);
}

bool TextRasterizer::Render(std::string_view utf8, const TextStyle& style, Bitmap& fill) {
  if (!layout_.Build(utf8, style)) {
    Reset(fill, 0, 0);
    return false;
  }
  // The outline margin stays, so this picture lines up with an outlined one.
  return DrawInto(layout_, fill, nullptr);
}

bool TextRasterizer::Draw(const TextLayout& layout, TextImage& out) {
  // Valid must come first: DrawInto follows the font pointers stored in the layout's glyphs.
  if (!layout.Valid() || !DrawInto(layout, out.fill, &out.outline)) {
    Clear(out);
    return false;
  }
  out.lineCount = static_cast<int>(layout.Lines().size());
  // front() may not be called on an empty vector, so a layout with no lines reports baseline 0.
  out.baseline = layout.Lines().empty() ? 0 : layout.Lines().front().baseline;
  return true;
}

void CompositeOutlined(const TextImage& text, Rgba8 fillColour, Rgba8 outlineColour, Bitmap& out) {
  const Bitmap& fill = text.fill;
  // Both pictures are read with the same pixel index below, so the outline counts only when its
  // size equals the fill's.
  const bool hasOutline = text.outline.width == fill.width && text.outline.height == fill.height &&
                          !text.outline.rgba.empty();
  // This clears out before the sources are read, so out must not be one of text's own bitmaps.
  Reset(out, fill.width, fill.height);
  const std::size_t pixels = static_cast<std::size_t>(fill.width) * fill.height;
  for (std::size_t i = 0; i < pixels; ++i) {
    // Straight-alpha "over": the text on top of its outline.
    const unsigned fa = (fill.rgba[i * 4 + 3] * fillColour.a + 127) / 255;
    const unsigned oa = hasOutline ? (text.outline.rgba[i * 4 + 3] * outlineColour.a + 127) / 255 : 0;
    // Example: fa = 128 and oa = 255 give under = 255 * 127 = 32385, a255 = 65025 and a = 255;
    // white text over a black outline then comes out at 128 per channel.
    const unsigned under = oa * (255 - fa);  // outline weight, scaled by 255
    const unsigned a255 = fa * 255 + under;  // result alpha, scaled by 255
    const unsigned a = (a255 + 127) / 255;
    // This also guards the division below, since a255 = 0 always gives a = 0.
    if (a == 0) continue;  // stays 0,0,0,0
    std::uint8_t* dst = out.rgba.data() + i * 4;
    const std::uint8_t fc[3] = {fillColour.r, fillColour.g, fillColour.b};
    const std::uint8_t oc[3] = {outlineColour.r, outlineColour.g, outlineColour.b};
    for (int c = 0; c < 3; ++c)
      dst[c] = static_cast<std::uint8_t>((fc[c] * fa * 255 + oc[c] * under + a255 / 2) / a255);
    dst[3] = static_cast<std::uint8_t>(a);
  }
}

}  // namespace engine
