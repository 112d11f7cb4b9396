#include "engine/text/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

// A font that has drawn this many distinct glyphs starts its cache afresh, which bounds the
// memory a text with thousands of different ideographs can pin.
constexpr std::size_t kMaxCachedGlyphs = 4096;

std::uint64_t GlyphKey(char32_t codepoint, int outlinePx) {
  return (static_cast<std::uint64_t>(outlinePx) << 32) | codepoint;
}

}  // namespace

std::unique_ptr<Font> Font::Open(const FontFace& face, int pixelSize, std::string* error) {
  if (pixelSize < 1 || pixelSize > kMaxPixelSize) {
    if (error) *error = "font pixel size " + std::to_string(pixelSize) + " is out of range";
    return nullptr;
  }
  // SDL_ttf sizes are points at 72 dots per inch, which makes one point one pixel.
  TTF_Font* handle = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!handle) {
    if (error) *error = "font " + face.file.string() + " could not be opened: " + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->face_ = face;
  font->pixelSize_ = pixelSize;
  font->font_ = handle;
  if (face.synthesiseBold) TTF_SetFontStyle(handle, TTF_STYLE_BOLD);
  font->ascent_ = TTF_FontAscent(handle);
  font->descent_ = -TTF_FontDescent(handle);
  font->lineSkip_ = std::max(1, TTF_FontLineSkip(handle));
  return font;
}

Font::~Font() {
  for (auto& [width, handle] : outlineFonts_) TTF_CloseFont(handle);
  if (font_) TTF_CloseFont(font_);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return TTF_GlyphIsProvided32(font_, codepoint) != 0;
}

const GlyphMetrics& Font::Metrics(char32_t codepoint) {
  auto found = metrics_.find(codepoint);
  if (found != metrics_.end()) return found->second;
  if (metrics_.size() >= kMaxCachedGlyphs) metrics_.clear();
  GlyphMetrics m;
  if (TTF_GlyphMetrics32(font_, codepoint, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0) {
    m = GlyphMetrics{};
  }
  return metrics_.emplace(codepoint, m).first->second;
}

int Font::Kerning(char32_t previous, char32_t codepoint) const {
  const int kerning = TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint);
  return kerning > -pixelSize_ && kerning < pixelSize_ ? kerning : 0;
}

TTF_Font* Font::OutlineFont(int outlinePx) {
  auto found = outlineFonts_.find(outlinePx);
  if (found != outlineFonts_.end()) return found->second;
  // A separate handle per width: changing the outline of a handle throws its glyph cache away.
  TTF_Font* handle = TTF_OpenFontIndex(face_.file.c_str(), pixelSize_, face_.index);
  if (!handle) return nullptr;
  if (face_.synthesiseBold) TTF_SetFontStyle(handle, TTF_STYLE_BOLD);
  TTF_SetFontOutline(handle, outlinePx);
  outlineFonts_.emplace(outlinePx, handle);
  return handle;
}

const GlyphBitmap& Font::Glyph(char32_t codepoint, int outlinePx) {
  outlinePx = std::clamp(outlinePx, 0, kMaxOutlinePx);
  const std::uint64_t key = GlyphKey(codepoint, outlinePx);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
  GlyphBitmap& bitmap = glyphs_[key];
  TTF_Font* handle = outlinePx > 0 ? OutlineFont(outlinePx) : font_;
  if (handle) Render(handle, codepoint, outlinePx, bitmap);
  return bitmap;
}

void Font::Render(TTF_Font* handle, char32_t codepoint, int outlinePx, GlyphBitmap& out) {
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(handle, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* surface = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return;
  }
  // Where SDL_ttf put the pen: it starts the surface at the ink's left edge when the glyph
  // reaches left of the pen, and its baseline sits at the ascent, or lower for a glyph taller
  // than the ascent. An outlined face reports the stroked glyph's metrics.
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(handle, codepoint, &minX, &maxX, &minY, &maxY, &advance);
  const int originX = std::max(0, -minX);
  const int originY = std::max(TTF_FontAscent(handle), maxY);

  SDL_LockSurface(surface);
  const auto alphaAt = [&](int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 >= 0) {
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    // The stroke grows the glyph box by twice its width to the right and upwards only; moving
    // it back by one width centres it on the plain glyph.
    out.left = x0 - originX - outlinePx;
    out.top = y0 - originY + outlinePx;
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.alpha[static_cast<std::size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

}  // namespace engine
