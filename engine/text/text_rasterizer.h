#pragma once
// Draws laid-out text into pictures for the interface to upload and tint. Text is drawn in
// white with its coverage in alpha, so one picture serves any text colour; an outline, when the
// style asks for one, comes as a second picture of the same size that is drawn first (in a
// dark colour) behind the text, or is merged with it by CompositeOutlined.

#include <cstdint>
#include <string_view>

#include "engine/image/image.h"
#include "engine/text/text_layout.h"

namespace engine {

// Largest picture a text may need, per side in pixels; a text that needs more is not drawn.
inline constexpr int kMaxTextImageSide = 8192;

struct TextImage {
  Bitmap fill;      // white (255,255,255) where covered, 0,0,0,0 elsewhere; alpha = coverage
  Bitmap outline;   // same size and layout; empty when the style has no outline
  int baseline = 0;   // the first line's baseline, pixels from the top
  int lineCount = 0;
};

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

class TextRasterizer {
 public:
  // The size Render would give the text's pictures, without drawing anything. 0 x 0 when the
  // text is empty or no font is available.
  TextSize Measure(std::string_view utf8, const TextStyle& style);

  // Lays the text out and draws it. The pictures are Measure's size (both 0 wide for a text
  // with no lines). Returns false, with empty pictures, when no font is available or the
  // picture would exceed kMaxTextImageSide. The pictures' memory is reused between calls.
  bool Render(std::string_view utf8, const TextStyle& style, TextImage& out);
  // Same, keeping only the text's own coverage (still placed inside the outline margin).
  bool Render(std::string_view utf8, const TextStyle& style, Bitmap& fill);

  // Draws a layout built earlier; false when its fonts were closed since (FontLibrary
  // re-initialised) or the picture would be too large.
  static bool Draw(const TextLayout& layout, TextImage& out);

  // The layout of the last Measure or Render: lines, glyph positions, source byte ranges.
  const TextLayout& Layout() const { return layout_; }

 private:
  TextLayout layout_;
};

// Merges a rendered text into one straight-RGBA picture: the text in fillColour over its
// outline in outlineColour (the colours' alpha scales each). out takes text.fill's size.
void CompositeOutlined(const TextImage& text, Rgba8 fillColour, Rgba8 outlineColour, Bitmap& out);

}  // namespace engine
