#pragma once
// One font face opened at one pixel size, with the glyph coverage it has drawn so far.
// Fonts are made and owned by FontLibrary; callers hold plain pointers that stay valid until
// FontLibrary::Shutdown. Not thread-safe: use from the thread that runs the interface.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;  // SDL_ttf's TTF_Font

namespace engine {

// A font file as fontconfig or the font folder describe it.
struct FontFace {
  std::filesystem::path file;
  long index = 0;                // face inside a collection (.ttc); 0 for a plain file
  std::string family;            // the family name the file declares
  bool synthesiseBold = false;   // bold was asked for but the face is regular: embolden it

  bool operator==(const FontFace& other) const {
    return file == other.file && index == other.index && synthesiseBold == other.synthesiseBold;
  }
};

// Horizontal metrics of one glyph in pixels, relative to the pen position on the baseline.
// minX/maxX bound the ink (maxX exclusive); maxY is the ink's top above the baseline and minY
// its bottom (negative below the baseline); advance is how far the pen moves.
struct GlyphMetrics {
  int minX = 0, maxX = 0;
  int minY = 0, maxY = 0;
  int advance = 0;
};

// A glyph's coverage: width x height bytes of alpha, row 0 on top. left is the x of column 0
// relative to the pen, top the y of row 0 relative to the baseline (negative = above).
struct GlyphBitmap {
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;
};

class Font {
 public:
  // Opens the face at pixelSize pixels to the em (1 to kMaxPixelSize). Returns null and sets
  // *error when the file cannot be opened as a font.
  static std::unique_ptr<Font> Open(const FontFace& face, int pixelSize, std::string* error);
  static constexpr int kMaxPixelSize = 1024;
  // Outlines are at most this thick, in pixels.
  static constexpr int kMaxOutlinePx = 64;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontFace& Face() const { return face_; }
  int PixelSize() const { return pixelSize_; }
  // Pixels above the baseline that the face reserves for a line.
  int Ascent() const { return ascent_; }
  // Pixels below the baseline that the face reserves for a line (positive).
  int Descent() const { return descent_; }
  // Recommended distance in pixels from one baseline to the next.
  int LineSkip() const { return lineSkip_; }

  // True when the face has its own glyph for the code point (not the missing-glyph box).
  bool HasGlyph(char32_t codepoint) const;
  // Metrics of the glyph the face draws for the code point (its missing-glyph box when it
  // has none). Cached.
  const GlyphMetrics& Metrics(char32_t codepoint);
  // Extra pen movement in pixels between two neighbouring glyphs (usually 0 or negative).
  int Kerning(char32_t previous, char32_t codepoint) const;
  // The glyph's coverage; with outlinePx > 0, the coverage of its outline stroked that many
  // pixels wide around the glyph's edges, placed so that it is centred on the plain glyph.
  // Cached; the reference stays valid until the next call that adds to the cache.
  const GlyphBitmap& Glyph(char32_t codepoint, int outlinePx = 0);

 private:
  Font() = default;
  _TTF_Font* OutlineFont(int outlinePx);
  void Render(_TTF_Font* font, char32_t codepoint, int outlinePx, GlyphBitmap& out);

  FontFace face_;
  int pixelSize_ = 0;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  _TTF_Font* font_ = nullptr;
  std::map<int, _TTF_Font*> outlineFonts_;  // by outline width in pixels
  std::unordered_map<char32_t, GlyphMetrics> metrics_;
  std::unordered_map<std::uint64_t, GlyphBitmap> glyphs_;  // by (outline << 32 | code point)
};

}  // namespace engine
