/*
 * Turns UTF-8 text into positioned glyphs grouped in lines. Build runs the steps in a fixed order:
 * DecodeItems makes items and paragraphs, MarkBreaks flags where a line may start, WrapParagraph
 * cuts paragraphs into spans through AddSpan, and Place converts spans to pixels. Each step reads
 * the vectors filled before it, which refer to one another by index. Placed glyphs hold raw Font
 * pointers, so a layout is only good for the FontLibrary generation it was built under.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/text/font_library.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Interface texts are short; past this many code points the rest is dropped (and logged), so
// that a runaway string cannot take the memory of a picture thousands of lines tall.
constexpr std::size_t kMaxCodepoints = 100000;

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029 || c == 0x85; }

// Spaces that allow a wrap after them and vanish at one. U+200B has no width.
bool IsBreakingSpace(char32_t c) {
  // The no-break spaces U+00A0 and U+2007 are left out on purpose of the wrap rule: they are laid
  // out like letters and hold their neighbours together.
  return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x1680 || c == 0x205F || c == 0x200B ||
         (c >= 0x2000 && c <= 0x200A && c != 0x2007);
}

// Code points that draw nothing and take no room: controls, soft hyphen, joiners, byte-order
// mark, variation selectors.
bool IsIgnored(char32_t c) {
  // Tab falls into the first range, so DecodeItems exempts it. U+200B is absent because it needs
  // an item of its own to allow a wrap.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x00AD || c == 0x200C || c == 0x200D ||
         c == 0x2060 || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F);
}

// Scripts written without spaces, where a line may break between any two characters.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||   // radicals, ideographic description
         (c >= 0x3000 && c <= 0x303F) ||   // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x31FF) ||   // kana, bopomofo, Hangul compatibility jamo, kanbun
         (c >= 0x3400 && c <= 0x4DBF) ||   // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographic planes
}

// Closing punctuation never starts a line; opening punctuation never ends one.
bool NoBreakBefore(char32_t c) {
  // Besides closing marks this holds U+30FC and U+3005, which prolong or repeat the character
  // before them.
  switch (c) {
    case U')': case U']': case U'}': case U',': case U'.': case U':': case U';': case U'!':
    case U'?': case U'%':
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF01:
    case 0xFF1F: case 0xFF09: case 0xFF3D: case 0xFF5D: case 0x300D: case 0x300F: case 0x3011:
    case 0x3009: case 0x300B: case 0x3015: case 0x3017: case 0x201D: case 0x2019: case 0x2026:
    case 0x30FC: case 0x3005: case 0xFF05:
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t c) {
  switch (c) {
    case U'(': case U'[': case U'{':
    case 0xFF08: case 0xFF3B: case 0xFF5B: case 0x300C: case 0x300E: case 0x3010: case 0x3008:
    case 0x300A: case 0x3014: case 0x3016: case 0x201C: case 0x2018:
      return true;
    default:
      return false;
  }
}

// The no-break hyphen U+2011 is not listed, so no wrap follows it.
bool IsHyphen(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x2013; }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

void TextLayout::Clear() {
  built_ = false;
  size_ = TextSize{};
  items_.clear();
  paragraphs_.clear();
  spans_.clear();
  lines_.clear();
  glyphs_.clear();
}

bool TextLayout::Valid() const { return built_ && generation_ == FontLibrary::Generation(); }

// Returns false when no primary font can be had. Empty text succeeds, with no lines and a default
// size.
bool TextLayout::Build(std::string_view utf8, const TextStyle& style) {
  Clear();
  style_ = style;
  if (style_.pixelSize < 1 || !FontLibrary::IsInitialised()) return false;
  style_.pixelSize = std::min(style_.pixelSize, Font::kMaxPixelSize);
  style_.maxWidth = std::max(style_.maxWidth, 0);
  style_.outlinePx = std::clamp(style_.outlinePx, 0, Font::kMaxOutlinePx);
  // The negated test also catches NaN, which becomes 1.0, while a number such as 0 is raised to
  // 0.1.
  if (!(style_.lineSpacing >= 0.1f)) style_.lineSpacing = style_.lineSpacing < 0.1f ? 0.1f : 1.0f;
  style_.lineSpacing = std::min(style_.lineSpacing, 10.0f);

  Font* primary = FontLibrary::Get(FontRole::Primary, style_.pixelSize, style_.bold);
  if (!primary) return false;
  Font* cjk = nullptr;
  // The CJK font may have been opened without supplying a glyph; dropping it keeps its taller
  // metrics from spreading the lines.
  if (!DecodeItems(utf8, primary, cjk)) cjk = nullptr;
  for (const Paragraph& paragraph : paragraphs_) {
    MarkBreaks(paragraph);
    WrapParagraph(paragraph);
  }
  Place(primary, cjk, cjk != nullptr);
  generation_ = FontLibrary::Generation();
  built_ = true;
  return true;
}

// Splits the text into paragraphs of items; cjk is set when some code point needed it.
bool TextLayout::DecodeItems(std::string_view utf8, Font* primary, Font*& cjk) {
  // Empty text gets no paragraph and so no line, whereas a lone "\n" gives two empty ones.
  if (utf8.empty()) return false;
  bool cjkTried = false;
  bool usedCjk = false;
  paragraphs_.push_back(Paragraph{0, 0, 0});
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Ignored code points and line breaks count towards the limit as well.
    if (++count > kMaxCodepoints) {
      Log::Warning("text longer than ", kMaxCodepoints, " characters is cut short");
      break;
    }
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(utf8, pos);
    // Takes "\r\n" as one break, so "a\r\nb" makes two paragraphs and not three.
    if (cp == U'\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
    if (IsLineBreak(cp)) {
      paragraphs_.back().end = items_.size();
      paragraphs_.push_back(Paragraph{items_.size(), 0, pos});
      continue;
    }
    if (IsIgnored(cp) && cp != U'\t') continue;
    const bool space = IsBreakingSpace(cp);
    const char32_t drawn = cp == U'\t' ? U' ' : cp;
    Font* font = primary;
    if (!primary->HasGlyph(drawn)) {
      // The CJK font is asked for at the first glyph the primary lacks, and only once per build
      // even if it cannot be opened.
      if (!cjkTried) {
        cjkTried = true;
        cjk = FontLibrary::Get(FontRole::Cjk, style_.pixelSize, style_.bold);
      }
      // A code point neither font has is drawn as the primary font's missing-glyph box.
      if (cjk && cjk->HasGlyph(drawn)) {
        font = cjk;
        usedCjk = true;
      }
    }
    Item item{};
    item.codepoint = drawn;
    item.byte = start;
    item.byteEnd = pos;
    item.font = font;
    item.space = space;
    // A zero-width space keeps its item, to allow a wrap, but takes no room. Metrics are copied,
    // as the font may clear its cache later.
    item.metrics = cp == 0x200B ? GlyphMetrics{} : font->Metrics(drawn);
    const Paragraph& paragraph = paragraphs_.back();
    // Kerning is stored on the second glyph of a pair and applies only within one paragraph and
    // one font.
    if (items_.size() > paragraph.begin && items_.back().font == font)
      item.kerning = font->Kerning(items_.back().codepoint, drawn);
    items_.push_back(item);
  }
  paragraphs_.back().end = items_.size();
  return usedCjk;
}

// Starts at the second item, since a paragraph's first item begins a line anyway.
void TextLayout::MarkBreaks(const Paragraph& paragraph) {
  for (std::size_t i = paragraph.begin + 1; i < paragraph.end; ++i) {
    Item& cur = items_[i];
    const Item& prev = items_[i - 1];
    bool allowed = false;
    // The order of these tests is the rule. A space just before decides ahead of the punctuation
    // lists, so "a (b" may wrap before the bracket; those lists in turn overrule the ideographic
    // case.
    if (cur.space) {
      allowed = false;  // spaces hang at the end of the line they follow
    } else if (prev.space) {
      allowed = true;
    } else if (NoBreakBefore(cur.codepoint) || NoBreakAfter(prev.codepoint)) {
      allowed = false;
    } else if (IsIdeographic(prev.codepoint) || IsIdeographic(cur.codepoint)) {
      allowed = true;
    } else if (IsHyphen(prev.codepoint) && i >= paragraph.begin + 2) {
      // "well-known" may wrap before the k, but "-x" after a space, "--x" and "1-2" stay whole.
      const Item& before = items_[i - 2];
      allowed = !before.space && !IsHyphen(before.codepoint) && !IsDigit(cur.codepoint);
    }
    cur.breakBefore = allowed;
  }
}

// Greedy: each line takes as many items as fit, measured afresh from its own first item.
void TextLayout::WrapParagraph(const Paragraph& paragraph) {
  const std::size_t end = paragraph.end;
  if (style_.maxWidth <= 0 || paragraph.begin == end) {
    AddSpan(paragraph.begin, end, paragraph.byte);
    return;
  }
  // The outline sticks out on both sides: a width of 200 with an outline of 3 leaves 194 for the
  // glyphs.
  const int limit = style_.maxWidth - 2 * style_.outlinePx;
  std::size_t start = paragraph.begin;
  while (start < end) {
    int pen = 0, left = 0, right = 0;
    bool hasInk = false;
    std::size_t lastBreak = 0;  // 0 = none; a break is always after start, so never 0 itself
    std::size_t breakAt = 0;
    for (std::size_t i = start; i < end; ++i) {
      const Item& item = items_[i];
      const int x = pen + (i > start ? item.kerning : 0);
      // Breaks count only once something visible is on the line, so leading spaces cannot become a
      // line of their own.
      if (i > start && hasInk && item.breakBefore) lastBreak = i;
      // Spaces move the pen but are not measured, so those at the end may hang past the limit.
      if (!item.space) {
        const GlyphMetrics& m = item.metrics;
        const int newLeft = std::min(left, x + m.minX);
        const int newRight = std::max({right, x + m.advance, x + m.maxX});
        // Requiring hasInk gives each line at least one visible glyph, so the loop advances even
        // if the limit is narrower than a glyph. With a limit of 100 and advances of 10, "aaaa
        // bbbbbbb" overflows at the sixth b (110) and wraps before the first one.
        if (hasInk && newRight - newLeft > limit) {
          // Wrap at the last opportunity, or between letters when the word fills the line.
          breakAt = lastBreak != 0 ? lastBreak : i;
          break;
        }
        left = newLeft;
        right = newRight;
        hasInk = true;
      }
      pen = x + item.metrics.advance;
    }
    // Zero means that everything left fits on this line.
    if (breakAt == 0) {
      AddSpan(start, end, paragraph.byte);
      return;
    }
    AddSpan(start, breakAt, paragraph.byte);
    start = breakAt;
    while (start < end && items_[start].space) ++start;  // the wrap swallows these spaces
  }
}

// Measures again after trimming trailing spaces. The pen and kerning steps must match those in
// WrapParagraph and Place, or widths and positions would disagree. emptyByte locates a line that
// has no items.
void TextLayout::AddSpan(std::size_t begin, std::size_t end, std::size_t emptyByte) {
  const std::size_t rawEnd = end;
  while (end > begin && items_[end - 1].space) --end;
  Span span{begin, end, 0, 0, 0, 0, emptyByte, emptyByte};
  if (begin < end) {
    span.byteBegin = items_[begin].byte;
    span.byteEnd = items_[end - 1].byteEnd;
  } else if (begin < rawEnd) {
    span.byteBegin = span.byteEnd = items_[begin].byte;  // a line of spaces only
  }
  int pen = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const Item& item = items_[i];
    const int x = pen + (i > begin ? item.kerning : 0);
    if (!item.space) {
      const GlyphMetrics& m = item.metrics;
      // left starts at 0 and only goes negative: a first glyph with minX -2 and advance 5 gives a
      // box from -2 to 5, 7 wide.
      span.left = std::min(span.left, x + m.minX);
      span.right = std::max({span.right, x + m.advance, x + m.maxX});
      span.maxY = std::max(span.maxY, m.maxY);
      span.minY = std::min(span.minY, m.minY);
    }
    pen = x + item.metrics.advance;
  }
  spans_.push_back(span);
}

// Works in two passes, because alignment needs the widest line and every baseline needs topPad
// before anything can be placed.
void TextLayout::Place(Font* primary, Font* cjk, bool usedCjk) {
  if (spans_.empty()) return;
  int ascent = primary->Ascent();
  int descent = primary->Descent();
  int skip = primary->LineSkip();
  if (usedCjk && cjk) {
    ascent = std::max(ascent, cjk->Ascent());
    descent = std::max(descent, cjk->Descent());
    skip = std::max(skip, cjk->LineSkip());
  }
  // A skip of 20 at spacing 1.25 gives 25. The minimum of 1 keeps baselines moving down.
  const int advance = std::max(1, static_cast<int>(std::lround(skip * style_.lineSpacing)));
  const int outline = style_.outlinePx;

  int widest = 0;
  int topPad = 0;  // room for glyphs taller than the font's ascent (stacked accents)
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    const Span& span = spans_[i];
    widest = std::max(widest, span.right - span.left);
    // With an ascent of 20, a first line whose ink rises 24 starts at -4, so all lines move down
    // by 4.
    const int lineTop = ascent + static_cast<int>(i) * advance - std::max(ascent, span.maxY);
    topPad = std::max(topPad, -lineTop);
  }
  int bottom = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    const Span& span = spans_[i];
    const int baseline = topPad + ascent + static_cast<int>(i) * advance;
    // The maximum runs over all lines, since with tight spacing a deep glyph can reach below a
    // later line.
    bottom = std::max(bottom, baseline + std::max(descent, -span.minY));

    const int boxWidth = span.right - span.left;
    int boxX = 0;
    // Alignment is relative to the widest line, not to maxWidth: a box of 60 beside one of 100
    // starts at 20 when centred and at 40 when right-aligned.
    if (style_.align == TextAlign::Centre) boxX = (widest - boxWidth) / 2;
    else if (style_.align == TextAlign::Right) boxX = widest - boxWidth;

    TextLine line;
    line.x = boxX + outline;
    line.width = boxWidth;
    line.baseline = baseline + outline;
    line.firstGlyph = glyphs_.size();
    line.byteBegin = span.byteBegin;
    line.byteEnd = span.byteEnd;
    // Subtracting left, which is zero or negative, puts the box edge exactly at line.x: left -2
    // with an outline of 1 starts the pen at 3.
    int pen = boxX - span.left + outline;
    for (std::size_t k = span.begin; k < span.end; ++k) {
      const Item& item = items_[k];
      const int x = pen + (k > span.begin ? item.kerning : 0);
      // Spaces produce no glyph, so a blank line has a glyphCount of 0.
      if (!item.space) {
        glyphs_.push_back(PlacedGlyph{item.codepoint, item.font, x, line.baseline,
                                      item.metrics.advance, item.byte});
      }
      pen = x + item.metrics.advance;
    }
    line.glyphCount = glyphs_.size() - line.firstGlyph;
    lines_.push_back(line);
  }
  // Lines were already shifted by one outline right and down; the second one makes room on the far
  // sides.
  size_ = TextSize{widest + 2 * outline, bottom + 2 * outline};
}

}  // namespace engine
