#pragma once
// Lays a UTF-8 string out in lines of glyphs: the font of every code point (the primary font,
// or the CJK font for code points the primary font lacks), word wrapping to a width, explicit
// line breaks, alignment and line spacing. All positions are whole pixels in the picture the
// text is drawn into (x to the right, y down from the top).
//
// Line breaks: '\n', "\r\n", '\r', U+2028 and U+2029. Wrapping breaks after spaces, after a
// hyphen inside a word, and between any two CJK ideographs or kana, except before closing and
// after opening punctuation; a word wider than the whole width is broken between letters.
// Spaces at a wrapping point are dropped; tabs count as spaces; other control characters and
// joiners are ignored. Invalid UTF-8 is drawn as U+FFFD.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
  int pixelSize = 32;        // em size in pixels; 1 .. Font::kMaxPixelSize
  int maxWidth = 0;          // lines are wrapped to fit this many pixels; 0 = never wrapped
  TextAlign align = TextAlign::Left;
  float lineSpacing = 1.0f;  // baseline distance as a multiple of the font's own (0.1 .. 10)
  bool bold = false;
  // Width in pixels of an outline around every glyph (0 = none, at most Font::kMaxOutlinePx).
  // The picture grows by this margin on every side so the outline is never cut, and maxWidth
  // includes it.
  int outlinePx = 0;
};

struct TextSize {
  int width = 0;
  int height = 0;
  bool operator==(const TextSize&) const = default;
};

// A glyph to draw: pen position on its baseline, in pixels from the picture's top-left corner.
struct PlacedGlyph {
  char32_t codepoint = 0;
  Font* font = nullptr;
  int x = 0;
  int baseline = 0;
  int advance = 0;
  std::size_t byteOffset = 0;  // where the code point starts in the source text
};

struct TextLine {
  int x = 0;         // left edge of the line's box (ink overhang included), pixels
  int width = 0;     // box width in pixels, outline excluded
  int baseline = 0;  // pixels from the top
  std::size_t firstGlyph = 0, glyphCount = 0;  // range in Glyphs(); spaces are not glyphs
  std::size_t byteBegin = 0, byteEnd = 0;      // source bytes on the line, dropped spaces excluded
};

class TextLayout {
 public:
  // Lays the text out. Returns false, with an empty layout, when the font library is not
  // initialised or has no font for the style's size. Reuses its buffers from the last call.
  bool Build(std::string_view utf8, const TextStyle& style);

  // Size of the picture the text needs: the widest line's box and every line's ascent and
  // descent, plus the outline margin on each side. 0 x 0 for an empty text.
  TextSize Size() const { return size_; }
  const std::vector<TextLine>& Lines() const { return lines_; }
  const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
  const TextStyle& Style() const { return style_; }
  // True when built and the fonts it refers to are still open.
  bool Valid() const;

 private:
  struct Item {
    char32_t codepoint;
    std::size_t byte, byteEnd;  // source bytes of the code point
    Font* font;
    bool space;        // a breaking space: dropped at a wrap, never inked
    bool breakBefore;  // the line may wrap between the previous item and this one
    int kerning;       // pen adjustment after the previous item of the same paragraph
    GlyphMetrics metrics;
  };
  struct Span {
    std::size_t begin, end;  // item range, trailing spaces excluded
    int left, right;         // ink box relative to the pen start
    int maxY, minY;
    std::size_t byteBegin, byteEnd;
  };
  struct Paragraph {
    std::size_t begin, end;  // item range
    std::size_t byte;        // where the paragraph starts in the source
  };

  void Clear();
  bool DecodeItems(std::string_view utf8, Font* primary, Font*& cjk);
  void MarkBreaks(const Paragraph& paragraph);
  void WrapParagraph(const Paragraph& paragraph);
  void AddSpan(std::size_t begin, std::size_t end, std::size_t emptyByte);
  void Place(Font* primary, Font* cjk, bool usedCjk);

  TextStyle style_;
  TextSize size_;
  std::uint64_t generation_ = 0;
  bool built_ = false;
  std::vector<Item> items_;
  std::vector<Paragraph> paragraphs_;
  std::vector<Span> spans_;
  std::vector<TextLine> lines_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace engine
