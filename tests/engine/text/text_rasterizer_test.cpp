/*
 * Lays out and draws text with the real fonts, then checks the layout's lines and glyphs against
 * the pixels produced. A TextRasterizer keeps the layout of its latest Render or Measure call, and
 * the tests read it through Layout() before the next call replaces it. Ink, Coverage and AlphaOf
 * reduce a picture to numbers, so most checks compare two renderings or allow a small range
 * instead of relying on stored images. The fonts belong to FontLibrary, which must be running
 * while text is laid out or drawn.
 */
#include "engine/text/text_rasterizer.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/utf8.h"
#include "tests/engine/text/text_test_util.h"

namespace engine {
namespace {

using testing::AlphaOf;
using testing::Coverage;
using testing::Ink;
using testing::InkBox;
using testing::Region;

// The library is started afresh for each test, so a test that changes the font families does not
// affect the next one.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FontLibrary::Init()); }
  void TearDown() override { FontLibrary::Shutdown(); }

  // A maxWidth of 0 means no wrapping: the box becomes as wide as the longest line.
  static TextStyle Style(int pixelSize, int maxWidth = 0, TextAlign align = TextAlign::Left) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.maxWidth = maxWidth;
    style.align = align;
    return style;
  }

  // The source text of every line, cut by the layout's byte ranges.
  static std::vector<std::string> LineTexts(const TextLayout& layout, std::string_view text) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.Lines())
      lines.emplace_back(text.substr(line.byteBegin, line.byteEnd - line.byteBegin));
    return lines;
  }

  // Rows between the middle of the gap above a line and the gap below it.
  static Region LineBand(const TextImage& image, const TextLayout& layout, std::size_t index) {
    const auto& lines = layout.Lines();
    // With baselines at 30 and 70, the first band ends and the second begins at row 50, so bands
    // meet without overlapping. The first and last bands reach the picture's edges.
    const int top = index == 0 ? 0 : (lines[index - 1].baseline + lines[index].baseline) / 2;
    const int bottom = index + 1 == lines.size() ? image.fill.height
                                                 : (lines[index].baseline + lines[index + 1].baseline) / 2;
    return Region{0, top, image.fill.width, bottom};
  }

  TextRasterizer text_;
};

TEST_F(TextTest, LatinTextHasTheHeightOfItsPixelSize) {
  for (int px : {12, 24, 48, 96}) {
    SCOPED_TRACE(px);
    TextImage image;
    ASSERT_TRUE(text_.Render("H", Style(px), image));
    const InkBox ink = Ink(image.fill, 127);
    ASSERT_FALSE(ink.empty());
    // Capital height of a book face: about seven tenths of the em.
    EXPECT_GE(ink.height(), 0.62 * px);
    EXPECT_LE(ink.height(), 0.80 * px);
    // The line box holds ascenders and descenders: more than an em, less than two.
    EXPECT_GE(image.fill.height, px);
    EXPECT_LE(image.fill.height, 2 * px);
    EXPECT_EQ(image.lineCount, 1);
    // H stands on the baseline, which must therefore lie below the top of the ink and at most one
    // row past its end.
    EXPECT_GT(image.baseline, ink.y0);
    EXPECT_LE(image.baseline, ink.y1 + 1);
  }
}

TEST_F(TextTest, CoveredPixelsAreWhiteAndUncoveredAreZero) {
  TextImage image;
  ASSERT_TRUE(text_.Render("Bramble 读", Style(30), image));
  ASSERT_FALSE(image.fill.Empty());
  EXPECT_TRUE(image.outline.Empty());
  std::set<int> alphas;
  for (int y = 0; y < image.fill.height; ++y)
    for (int x = 0; x < image.fill.width; ++x) {
      const std::uint8_t* p = image.fill.Pixel(x, y);
      // Colour is straight, not premultiplied: an edge pixel with alpha 40 must still be
      // 255,255,255. Zero is right only where alpha is zero.
      const int expected = p[3] ? 255 : 0;
      ASSERT_EQ(p[0], expected);
      ASSERT_EQ(p[1], expected);
      ASSERT_EQ(p[2], expected);
      alphas.insert(p[3]);
    }
  EXPECT_GT(alphas.size(), 10u) << "edges are antialiased";
}

// Each ideograph gets its own cell of ink from the CJK font; the primary font alone would draw
// the same missing-glyph box (or nothing) in every cell.
TEST_F(TextTest, CjkCodePointsFallBackToTheCjkFont) {
  const std::string message = "读取pushMsg失败";
  struct Cells {
    std::vector<std::vector<std::uint8_t>> ideographs;
    std::vector<long> inks;
  };
  // Renders with whatever fonts the library currently has, so the same lambda serves both
  // configurations. It uses EXPECT because the ASSERT macros return without a value and cannot be
  // used in a function that returns one.
  const auto cellsOf = [&](std::string* cjkFamily) {
    Cells cells;
    TextImage image;
    EXPECT_TRUE(text_.Render(message, Style(40), image));
    for (const PlacedGlyph& glyph : text_.Layout().Glyphs()) {
      // The CJK Unified Ideographs block starts at U+4E00. The four ideographs lie above it and
      // the seven Latin letters below.
      if (glyph.codepoint < 0x4E00) {
        EXPECT_EQ(glyph.font->Face().family, "Andika") << "Latin stays in the primary font";
        continue;
      }
      if (cjkFamily) *cjkFamily = glyph.font->Face().family;
      // The cell spans the glyph's advance and runs from 40 rows above the baseline to 10 below.
      // Cutting all cells relative to pen and baseline lets their alpha bytes be compared
      // directly.
      const Region cell{glyph.x, glyph.baseline - 40, glyph.x + glyph.advance, glyph.baseline + 10};
      cells.ideographs.push_back(AlphaOf(image.fill, cell));
      cells.inks.push_back(Coverage(image.fill, cell));
    }
    return cells;
  };

  std::string family;
  const Cells fallback = cellsOf(&family);
  EXPECT_EQ(family, "WenQuanYi Micro Hei");
  ASSERT_EQ(fallback.ideographs.size(), 4u);
  // The bound is 15300, as much as sixty fully opaque pixels, so a faint trace of ink does not
  // count as a drawn glyph.
  for (long ink : fallback.inks) EXPECT_GT(ink, 255 * 60) << "every ideograph is drawn";
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j)
      EXPECT_NE(fallback.ideographs[i], fallback.ideographs[j]) << i << " and " << j << " look alike";

  // Same text with the primary font standing in for the CJK one.
  FontLibraryConfig primaryOnly;
  primaryOnly.cjkFamily = "Andika";
  // Restarting the library invalidates the fonts that the earlier layout points to. The first
  // result survives because Cells and family hold copies.
  ASSERT_TRUE(FontLibrary::Init(primaryOnly));
  const Cells alone = cellsOf(nullptr);
  ASSERT_EQ(alone.ideographs.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_EQ(alone.ideographs[i], alone.ideographs[0]) << "without fallback every ideograph is the same box";
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NE(alone.ideographs[i], fallback.ideographs[i]);
}

struct WrapCase {
  const char* name;
  std::string text;
  int pixelSize;
  int maxWidth;
  int outlinePx;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextWrapTest : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, WrapsIntoMoreLinesNoneWiderThanTheWidth) {
  const WrapCase& c = GetParam();
  TextStyle style = Style(c.pixelSize);
  style.outlinePx = c.outlinePx;
  TextImage single;
  ASSERT_TRUE(text_.Render(c.text, style, single));
  ASSERT_EQ(single.lineCount, 1);
  ASSERT_GT(single.fill.width, c.maxWidth) << "the case must need wrapping";
  // Read now, because the next Render replaces the layout.
  const std::size_t glyphs = text_.Layout().Glyphs().size();

  style.maxWidth = c.maxWidth;
  TextImage wrapped;
  ASSERT_TRUE(text_.Render(c.text, style, wrapped));
  EXPECT_GE(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.fill.width, c.maxWidth);
  // A line's width leaves out the outline, which adds outlinePx on both sides. At width 300 with
  // an outline of 3, the text itself may take up to 294.
  for (const TextLine& line : text_.Layout().Lines()) EXPECT_LE(line.width + 2 * c.outlinePx, c.maxWidth);
  // Every glyph is still there and none is cut off at the picture's edge.
  EXPECT_EQ(text_.Layout().Glyphs().size(), glyphs);
  // A glyph cut off at the edge would lose coverage and pull the ratio below 1.
  const double ratio = static_cast<double>(Coverage(wrapped.fill)) / Coverage(single.fill);
  EXPECT_NEAR(ratio, 1.0, 0.01);
  if (c.outlinePx > 0) {
    EXPECT_NEAR(static_cast<double>(Coverage(wrapped.outline)) / Coverage(single.outline), 1.0, 0.01);
  }
  // Lines follow the text in order.
  std::size_t previousEnd = 0;
  for (const TextLine& line : text_.Layout().Lines()) {
    // Lines need not touch: spaces dropped at a break belong to neither line, so the next one may
    // begin later than the previous one ended.
    EXPECT_GE(line.byteBegin, previousEnd);
    EXPECT_GT(line.byteEnd, line.byteBegin);
    previousEnd = line.byteEnd;
  }
}

// OneLongWord offers no place to break, so it has to be split inside the word to stay within 120
// pixels.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextWrapTest,
    ::testing::Values(
        WrapCase{"Words", "The quick brown fox jumps over the lazy dog again and again", 24, 300, 0},
        WrapCase{"WordsOutlined", "The quick brown fox jumps over the lazy dog again and again", 24, 300, 3},
        WrapCase{"Mixed", "读取pushMsg失败读取pushMsg失败读取pushMsg失败", 24, 150, 0},
        WrapCase{"Ideographs", "小朋友们一起来画画吧今天天气很好我们去公园", 32, 200, 2},
        WrapCase{"OneLongWord", "Supercalifragilisticexpialidocious", 30, 120, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BreakCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
  // The default lets the cases without an outline leave this value out.
  int outlinePx = 0;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class TextBreakTest : public TextTest, public ::testing::WithParamInterface<BreakCase> {};

// One pixel too narrow for the whole text: the break lands at the last allowed place.
TEST_P(TextBreakTest, BreaksAtTheLastAllowedPlace) {
  const BreakCase& c = GetParam();
  TextStyle style = Style(28);
  style.outlinePx = c.outlinePx;
  // Measure also builds the layout, so line breaks can be checked without drawing anything.
  const TextSize full = text_.Measure(c.text, style);
  ASSERT_GT(full.width, 1);
  // full.width includes the outline, and so does the limit. Were the outline left out of the
  // wrapping decision, the text would still fit and OutlineCountsInTheWidth would get one line.
  style.maxWidth = full.width - 1;
  ASSERT_GT(text_.Measure(c.text, style).width, 0);
  EXPECT_EQ(LineTexts(text_.Layout(), c.text), c.lines);
  // Wide enough: one line.
  style.maxWidth = full.width;
  text_.Measure(c.text, style);
  EXPECT_EQ(text_.Layout().Lines().size(), 1u);
}

// One pixel is missing, so just the end of the text has to move down. In
// NotAfterOpeningPunctuation the last gap lies after the opening bracket, which may not end a
// line, so the break moves back one place and the bracket goes along. Without any allowed place,
// the last letter alone drops to the next line.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextBreakTest,
    ::testing::Values(BreakCase{"AtSpace", "hello world", {"hello", "world"}},
                      BreakCase{"SpacesAreDropped", "hello    world", {"hello", "world"}},
                      BreakCase{"BeforeLatinAfterIdeograph", "读pushMsg", {"读", "pushMsg"}},
                      BreakCase{"BetweenIdeographs", "pushMsg读取", {"pushMsg读", "取"}},
                      BreakCase{"NotBeforeClosingPunctuation", "失败，好", {"失败，", "好"}},
                      BreakCase{"NotAfterOpeningPunctuation", "失败（好", {"失败", "（好"}},
                      BreakCase{"AfterHyphen", "well-known", {"well-", "known"}},
                      BreakCase{"InsideAWordWithoutChoice", "Supercalifragilistic",
                                {"Supercalifragilisti", "c"}},
                      BreakCase{"OutlineCountsInTheWidth", "hello world", {"hello", "world"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, ExplicitLineBreaksAndSpacing) {
  // Covers all three line endings: \r\n counts as one break, a lone \r also breaks, and \n\n
  // leaves an empty line between, which gives six lines.
  const std::string text = "one\ntwo\r\nthree\rfour\n\nsix";
  TextStyle style = Style(20);
  text_.Measure(text, style);
  EXPECT_EQ(LineTexts(text_.Layout(), text),
            (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
  const auto& lines = text_.Layout().Lines();
  // Kept as a plain number because lines refers into the layout that the next Measure replaces.
  const int step = lines[1].baseline - lines[0].baseline;
  EXPECT_GT(step, 20);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].baseline - lines[i - 1].baseline, step);

  style.lineSpacing = 2.0f;
  text_.Measure("a\nb", style);
  const auto& wide = text_.Layout().Lines();
  // One pixel of slack covers rounding of the baselines.
  EXPECT_NEAR(wide[1].baseline - wide[0].baseline, 2 * step, 1);
}

TEST_F(TextTest, AlignmentMovesShortLinesAcross) {
  const std::string text = "A much wider first line\nHi";
  InkBox first[3], second[3];
  int width = 0;
  const TextAlign aligns[3] = {TextAlign::Left, TextAlign::Centre, TextAlign::Right};
  for (int i = 0; i < 3; ++i) {
    TextImage image;
    ASSERT_TRUE(text_.Render(text, Style(30, 0, aligns[i]), image));
    ASSERT_EQ(image.lineCount, 2);
    // The first pass records the width that the other two alignments must reproduce.
    if (i == 0) width = image.fill.width;
    EXPECT_EQ(image.fill.width, width) << "alignment does not change the size";
    // LineBand needs the layout of this very picture, so it is called before the next Render.
    first[i] = Ink(image.fill, LineBand(image, text_.Layout(), 0));
    second[i] = Ink(image.fill, LineBand(image, text_.Layout(), 1));
    ASSERT_FALSE(second[i].empty());
  }
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(first[i].x0, first[0].x0) << "the widest line fills the box whatever the alignment";
    EXPECT_EQ(first[i].x1, first[0].x1);
  }
  // Ink rarely starts exactly at the pen position, because glyphs have side bearings, so the edges
  // are given 4 pixels of slack.
  EXPECT_LE(second[0].x0, 4);
  EXPECT_NEAR((second[1].x0 + second[1].x1) / 2.0, width / 2.0, 4.0);
  EXPECT_GE(second[2].x1, width - 4);
  EXPECT_LT(second[0].x0, second[1].x0);
  EXPECT_LT(second[1].x0, second[2].x0);
  // Equal ink widths show that the short line was moved as a whole and not stretched or clipped.
  EXPECT_EQ(second[1].width(), second[0].width());
  EXPECT_EQ(second[2].width(), second[0].width());
}

struct InvalidCase {
  const char* name;
  std::string bytes;
  std::u32string glyphs;  // code points that are drawn, in order
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class TextInvalidUtf8Test : public TextTest, public ::testing::WithParamInterface<InvalidCase> {};

// Invalid bytes must not make rendering fail or cut the text short. The drawn code points are
// compared in order, so the valid text around the bad bytes has to survive too.
TEST_P(TextInvalidUtf8Test, DrawsReplacementCharacters) {
  const InvalidCase& c = GetParam();
  TextImage image;
  ASSERT_TRUE(text_.Render(c.bytes, Style(24), image));
  std::u32string drawn;
  for (const PlacedGlyph& glyph : text_.Layout().Glyphs()) drawn.push_back(glyph.codepoint);
  EXPECT_EQ(drawn, c.glyphs);
  EXPECT_GT(Coverage(image.fill), 0);
  EXPECT_EQ(text_.Measure(c.bytes, Style(24)), (TextSize{image.fill.width, image.fill.height}));
}

constexpr char32_t R = kReplacementCharacter;

// E5 8F is the start of a three-byte sequence and yields one replacement, while ED can never be
// followed by A0, so each of the three surrogate bytes yields its own. The literal is split after
// \xFF because the escape would otherwise swallow the letters c and d. The explicit length of 5
// keeps the text after the NUL, and control characters produce no glyph.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TextInvalidUtf8Test,
    ::testing::Values(InvalidCase{"LoneByte", "\xFF", {R}},
                      InvalidCase{"InsideWord", "ab\xFF" "cd", {U'a', U'b', R, U'c', U'd'}},
                      InvalidCase{"TruncatedIdeograph", "读\xE5\x8F", {U'读', R}},
                      InvalidCase{"Surrogate", "x\xED\xA0\x80", {U'x', R, R, R}},
                      InvalidCase{"ControlsAndNul", std::string("a\0\x07\tb", 5), {U'a', U'b'}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MeasureCase {
  const char* name;
  std::string text;
  TextStyle style;
};
void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class TextMeasureTest : public TextTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(TextMeasureTest, MeasureMatchesTheRenderedSize) {
  const MeasureCase& c = GetParam();
  const TextSize measured = text_.Measure(c.text, c.style);
  TextImage image;
  ASSERT_TRUE(text_.Render(c.text, c.style, image));
  EXPECT_EQ(measured, (TextSize{image.fill.width, image.fill.height}));
  // This holds for text without a size as well: zero width or height must mean no pixel bytes.
  EXPECT_EQ(image.fill.rgba.size(), static_cast<std::size_t>(measured.width) * measured.height * 4);
  if (c.style.outlinePx > 0 && measured.width > 0) {
    EXPECT_EQ(image.outline.width, measured.width);
    EXPECT_EQ(image.outline.height, measured.height);
  }
  // The overload taking a Bitmap returns the fill picture alone, even when the style asks for an
  // outline.
  Bitmap plain;
  ASSERT_TRUE(text_.Render(c.text, c.style, plain));
  EXPECT_EQ(plain.rgba, image.fill.rgba);
}

TextStyle Styled(int px, int maxWidth, int outline, float spacing = 1.0f, bool bold = false) {
  TextStyle style;
  style.pixelSize = px;
  style.maxWidth = maxWidth;
  style.outlinePx = outline;
  style.lineSpacing = spacing;
  style.bold = bold;
  return style;
}

// Spacings below 1 push lines into each other, and stacked accents rise high above the letters, so
// the height cannot be a simple line count times a step. Empty, OnlyBreaks and OnlySpaces must
// render successfully although there is nothing to draw.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextMeasureTest,
    ::testing::Values(MeasureCase{"Latin", "Colour the picture!", Styled(32, 0, 0)},
                      MeasureCase{"Wrapped", "Tap the balloons before they fly away", Styled(26, 180, 0)},
                      MeasureCase{"Outlined", "Great job", Styled(40, 0, 4)},
                      MeasureCase{"BoldCjk", "读取pushMsg失败", Styled(30, 0, 0, 1.0f, true)},
                      MeasureCase{"TightLines", "one\ntwo\nthree", Styled(22, 0, 0, 0.5f)},
                      MeasureCase{"LooseLines", "one\ntwo", Styled(22, 0, 2, 1.7f)},
                      MeasureCase{"TallAccents", "Ấ Ǻ ǅ", Styled(36, 0, 0, 0.4f)},
                      MeasureCase{"Empty", "", Styled(20, 0, 0)},
                      MeasureCase{"OnlyBreaks", "\n\n", Styled(20, 0, 0)},
                      MeasureCase{"OnlySpaces", "    ", Styled(20, 50, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, EmptyTextHasNoSize) {
  EXPECT_EQ(text_.Measure("", Style(20)), (TextSize{0, 0}));
  EXPECT_TRUE(text_.Layout().Lines().empty());
  // A break separates two lines even when both are empty, unlike the empty string, which has no
  // lines at all.
  TextSize breaks = text_.Measure("\n", Style(20));
  EXPECT_EQ(breaks.width, 0);
  EXPECT_GT(breaks.height, 20) << "two empty lines still take their height";
}

// Glyphs that reach left of the pen ('j'), below the line or above the ascent (stacked
// accents) keep all their ink: the same total coverage SDL_ttf draws for them on its own.
TEST_F(TextTest, OverhangingGlyphsAreNotClipped) {
  Font* font = FontLibrary::Get(FontRole::Primary, 48);
  ASSERT_NE(font, nullptr);
  for (const char* glyph : {"j", "\xC6\x92" /* ƒ */, "\xE1\xBA\xA4" /* Ấ */, "g", "W"}) {
    SCOPED_TRACE(glyph);
    TextImage image;
    ASSERT_TRUE(text_.Render(glyph, Style(48), image));
    // Opens the same file and face index directly, at the same size, as a font independent of the
    // library's cache.
    TTF_Font* reference = TTF_OpenFontIndex(font->Face().file.c_str(), 48, font->Face().index);
    ASSERT_NE(reference, nullptr);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(reference, glyph, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(surface, nullptr);
    // Only alpha is filled in, since the comparisons below concern coverage and ink and not
    // colour.
    Bitmap expected(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        // Pitch counts bytes and may exceed four times the width, so the row is found by byte
        // offset before the cast. Blended surfaces are ARGB with 32 bits per pixel, which puts
        // alpha in the top byte.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        expected.Pixel(x, y)[3] = static_cast<std::uint8_t>(row[x] >> 24);
      }
    SDL_FreeSurface(surface);
    TTF_CloseFont(reference);
    EXPECT_EQ(Coverage(image.fill), Coverage(expected));
    // Sizes are compared instead of positions, because the two pictures may place the glyph at
    // different offsets.
    EXPECT_EQ(Ink(image.fill).width(), Ink(expected).width());
    EXPECT_EQ(Ink(image.fill).height(), Ink(expected).height());
  }
}

TEST_F(TextTest, OutlineSurroundsTheTextAndCompositesBehindIt) {
  constexpr int kOutline = 3;
  TextStyle style = Style(48);
  TextImage plain;
  ASSERT_TRUE(text_.Render("Go!", style, plain));
  style.outlinePx = kOutline;
  TextImage image;
  ASSERT_TRUE(text_.Render("Go!", style, image));
  ASSERT_EQ(image.outline.width, image.fill.width);
  ASSERT_EQ(image.outline.height, image.fill.height);
  // The outline needs room on both sides, so the picture grows by 2 * 3 = 6 pixels each way, and
  // the fill is shifted inside it without changing.
  EXPECT_EQ(image.fill.width, plain.fill.width + 2 * kOutline);
  EXPECT_EQ(image.fill.height, plain.fill.height + 2 * kOutline);
  EXPECT_EQ(Coverage(image.fill), Coverage(plain.fill)) << "the text itself is unchanged";

  const InkBox fill = Ink(image.fill);
  const InkBox outline = Ink(image.outline);
  // The stroke is centred: it sticks out by its width on every side (antialiasing may add one).
  EXPECT_NEAR(fill.x0 - outline.x0, kOutline, 1);
  EXPECT_NEAR(outline.x1 - fill.x1, kOutline, 1);
  EXPECT_NEAR(fill.y0 - outline.y0, kOutline, 1);
  EXPECT_NEAR(outline.y1 - fill.y1, kOutline, 1);
  EXPECT_GE(outline.x0, 0);
  EXPECT_GE(outline.y0, 0);
  EXPECT_LE(outline.x1, image.fill.width);
  EXPECT_LE(outline.y1, image.fill.height);

  const Rgba8 white{255, 255, 255, 255};
  const Rgba8 dark{20, 30, 90, 255};
  Bitmap merged;
  CompositeOutlined(image, white, dark, merged);
  ASSERT_EQ(merged.width, image.fill.width);
  ASSERT_EQ(merged.height, image.fill.height);
  bool sawText = false, sawOutline = false;
  for (int y = 0; y < merged.height; ++y)
    for (int x = 0; x < merged.width; ++x) {
      const std::uint8_t* m = merged.Pixel(x, y);
      const std::uint8_t f = image.fill.Pixel(x, y)[3];
      const std::uint8_t o = image.outline.Pixel(x, y)[3];
      // The branches follow the layering: nothing where both pictures are clear, text colour where
      // the fill is opaque, outline colour where the outline alone is opaque, and a mixture
      // elsewhere.
      if (f == 0 && o == 0) {
        ASSERT_EQ(m[0] | m[1] | m[2] | m[3], 0);
      } else if (f == 255) {
        sawText = true;
        ASSERT_EQ(m[0], 255);
        ASSERT_EQ(m[3], 255);
      } else if (f == 0 && o == 255) {
        sawOutline = true;
        ASSERT_EQ(m[0], dark.r);
        ASSERT_EQ(m[1], dark.g);
        ASSERT_EQ(m[2], dark.b);
        ASSERT_EQ(m[3], 255);
      } else {
        // Alpha of the fill laid over the outline, with 127 added to round to nearest. For f = 100
        // and o = 100 that is (25500 + 15500 + 127) / 255 = 161.
        ASSERT_EQ(m[3], (f * 255 + o * (255 - f) + 127) / 255);
      }
    }
  // Guards against passing without having met a single solid text or outline pixel.
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(sawOutline);
}

TEST_F(TextTest, WithoutFontsNothingIsDrawnAndOldLayoutsAreRefused) {
  // A layout built apart from text_, so it outlives the restart below while still referring to the
  // old fonts.
  TextLayout layout;
  ASSERT_TRUE(layout.Build("Hello", Style(20)));
  TextImage image;
  ASSERT_TRUE(TextRasterizer::Draw(layout, image));
  FontLibrary::Shutdown();
  EXPECT_FALSE(layout.Valid());
  EXPECT_FALSE(TextRasterizer::Draw(layout, image));
  // The image held a drawn Hello, so a refused Draw has to clear it.
  EXPECT_TRUE(image.fill.Empty());
  EXPECT_FALSE(text_.Render("Hello", Style(20), image));
  EXPECT_EQ(text_.Measure("Hello", Style(20)), (TextSize{0, 0}));
  ASSERT_TRUE(FontLibrary::Init());
  // A running library is not enough: the layout points to fonts from before Shutdown, so drawing
  // it could touch freed fonts. It has to be built again.
  EXPECT_FALSE(TextRasterizer::Draw(layout, image)) << "a layout from before the restart";
  EXPECT_FALSE(text_.Render("Hello", Style(0), image)) << "no font has size 0";
}

}  // namespace
}  // namespace engine
