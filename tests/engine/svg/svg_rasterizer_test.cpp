/*
 * Rasterizes small SVG documents, most of them inline strings, and compares the resulting RGBA
 * pixels with values worked out by hand. Bytes wraps the text for the rasterizer, At reads a pixel
 * back and Colours gathers the distinct pixels of a picture. The shapes are chosen so that
 * scaling, aspect, alpha and antialiasing each have a predictable result. Failure cases check that
 * an error is reported and that the target image ends up empty, and one fixture goes through real
 * files in a temporary directory.
 */
#include "engine/image/svg_rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>

namespace engine {
namespace {

// The span only views the text, so the string behind it must outlive the call. The length is
// explicit, which lets data with embedded NUL bytes through whole.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Widening the bytes to int makes a failed comparison print numbers instead of characters, and the
// array's ordering lets Colours keep pixels in a set.
std::array<int, 4> At(const Bitmap& image, int x, int y) {
  const std::uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

constexpr std::array<int, 4> kRed{255, 0, 0, 255};
constexpr std::array<int, 4> kClear{0, 0, 0, 0};

// A 10x10 document with an opaque red square from (2,2) to (8,8) on a transparent page.
constexpr std::string_view kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
    R"(<rect x="2" y="2" width="6" height="6" fill="#ff0000"/></svg>)";

struct ScaleCase {
  int width, height;
};
// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// ScaleCase. A failing case then reads as 30x10 rather than as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class SvgScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The square's edges land on whole pixels at every scale used here, so even with antialiasing
// every pixel is either exactly red or exactly clear, and the edges sit where the scale says.
TEST_P(SvgScaleTest, RedSquareCoversExactlyItsScaledRectangle) {
  const ScaleCase c = GetParam();
  Bitmap image;
  std::string error;
  ASSERT_TRUE(RasterizeSvg(Bytes(kRedSquare), c.width, c.height, image, &error)) << error;
  ASSERT_EQ(image.width, c.width);
  ASSERT_EQ(image.height, c.height);
  // Rows are packed without padding, four bytes to a pixel.
  ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
  // Sizes must be multiples of 10 for this division to be exact. At 30x10, sx is 3 and sy is 1, so
  // red covers x from 6 to 23 and y from 2 to 7.
  const int sx = c.width / 10, sy = c.height / 10;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const bool inside = x >= 2 * sx && x < 8 * sx && y >= 2 * sy && y < 8 * sy;
      ASSERT_EQ(At(image, x, y), inside ? kRed : kClear) << "pixel " << x << "," << y;
    }
  }
}

// The two uneven sizes show that each axis is scaled on its own by default.
INSTANTIATE_TEST_SUITE_P(Sizes, SvgScaleTest,
                         ::testing::Values(ScaleCase{10, 10}, ScaleCase{20, 20},
                                           ScaleCase{30, 10}, ScaleCase{10, 40}));

TEST(SvgRasterizerTest, ViewBoxOnlyDocumentStretchesOrKeepsAspect) {
  // 2:1 page filled with red; no width/height, so its own size comes from the viewBox.
  constexpr std::string_view wide =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
      R"(<rect width="20" height="10" fill="red"/></svg>)";
  Bitmap stretched;
  ASSERT_TRUE(RasterizeSvg(Bytes(wide), 20, 20, stretched));
  // Filling 20x20 doubles the page's height, so the first, middle and last rows are all red.
  for (int y : {0, 10, 19}) EXPECT_EQ(At(stretched, 10, y), kRed) << y;

  Bitmap fitted;
  SvgRasterOptions options;
  // With the aspect kept, the 20x10 page fits at scale 1 and is centred. That leaves (20 - 10) / 2
  // = 5 clear rows above and below, so red covers rows 5 to 14.
  options.keepAspect = true;
  ASSERT_TRUE(RasterizeSvg(Bytes(wide), 20, 20, options, fitted));
  ASSERT_EQ(fitted.width, 20);
  ASSERT_EQ(fitted.height, 20);
  for (int y = 0; y < 20; ++y) {
    const bool band = y >= 5 && y < 15;
    EXPECT_EQ(At(fitted, 0, y), band ? kRed : kClear) << y;
    EXPECT_EQ(At(fitted, 19, y), band ? kRed : kClear) << y;
  }
}

struct TranslucentCase {
  int r, g, b;
  double opacity;
};
void PrintTo(const TranslucentCase& c, std::ostream* os) {
  *os << "rgb(" << c.r << "," << c.g << "," << c.b << ") at " << c.opacity;
}

class SvgTranslucentTest : public ::testing::TestWithParam<TranslucentCase> {};

TEST_P(SvgTranslucentTest, UnpremultipliesToTheStraightColour) {
  const TranslucentCase c = GetParam();
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                          "<rect width='4' height='4' fill='rgb(" +
                          std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                          std::to_string(c.b) + ")' fill-opacity='" + std::to_string(c.opacity) +
                          "'/></svg>";
  Bitmap image;
  ASSERT_TRUE(RasterizeSvg(Bytes(svg), 4, 4, image));
  // The rectangle fills the page, so this inner pixel has no antialiased edge to disturb it.
  const auto p = At(image, 2, 2);
  EXPECT_NEAR(p[3], c.opacity * 255.0, 1.0);
  EXPECT_NEAR(p[0], c.r, 1);
  EXPECT_NEAR(p[1], c.g, 1);
  EXPECT_NEAR(p[2], c.b, 1);
}

INSTANTIATE_TEST_SUITE_P(Colours, SvgTranslucentTest,
                         ::testing::Values(TranslucentCase{200, 100, 50, 0.5},
                                           TranslucentCase{10, 250, 128, 0.6},
                                           TranslucentCase{255, 255, 255, 0.75},
                                           TranslucentCase{1, 2, 3, 0.9}));

TEST(SvgRasterizerTest, FullyTransparentPixelsAreZero) {
  // Colour under zero alpha must not leak through as "invisible white" or similar.
  constexpr std::string_view svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
      R"(<rect width="4" height="4" fill="white" fill-opacity="0"/></svg>)";
  Bitmap image;
  ASSERT_TRUE(RasterizeSvg(Bytes(svg), 4, 4, image));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(image, x, y), kClear);
}

// A line drawing as the colouring book uses it: white page, white disc, thick black outline.
constexpr std::string_view kCircleDrawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
    R"(<rect width="100" height="100" fill="#ffffff"/>)"
    R"(<circle cx="50" cy="50" r="37.3" fill="#ffffff" stroke="#000000" stroke-width="7.7"/>)"
    R"(<path d="M20 80 Q50 10 80 80" fill="none" stroke="#000" stroke-width="3" )"
    R"(shape-rendering="geometricPrecision"/></svg>)";

// Comparing the whole set catches a single blended pixel anywhere in the picture, as well as an
// expected colour that never appears.
std::set<std::array<int, 4>> Colours(const Bitmap& image) {
  std::set<std::array<int, 4>> colours;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) colours.insert(At(image, x, y));
  return colours;
}

TEST(SvgRasterizerTest, AntialiasOffLeavesOnlyTheDrawingsOwnColours) {
  Bitmap smooth;
  // Drawing 100 units on 173 pixels is a scale of 1.73, so the curved edges cut through pixels and
  // must produce greys.
  ASSERT_TRUE(RasterizeSvg(Bytes(kCircleDrawing), 173, 173, smooth));
  EXPECT_GT(Colours(smooth).size(), 2u) << "antialiased edges should blend";

  SvgRasterOptions crisp;
  crisp.antialias = false;
  Bitmap image;
  ASSERT_TRUE(RasterizeSvg(Bytes(kCircleDrawing), 173, 173, crisp, image));
  const std::set<std::array<int, 4>> expected{{255, 255, 255, 255}, {0, 0, 0, 255}};
  EXPECT_EQ(Colours(image), expected);
  // The outline really is drawn: the ring crosses the middle row near x = 50 - 37.3.
  EXPECT_EQ(At(image, 173 * 13 / 100, 173 / 2), (std::array<int, 4>{0, 0, 0, 255}));
  // The curve crosses the centre column at y = 45 units, its stroke spanning 43.5 to 46.5. The
  // centre pixel lies at 50 and so shows the white disc.
  EXPECT_EQ(At(image, 173 / 2, 173 / 2), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(SvgRasterizerTest, CrispTransparentPictureHasOnlyFullOrZeroAlpha) {
  constexpr std::string_view disc =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">)"
      R"(<circle cx="25" cy="25" r="19.6" fill="#3080f0"/></svg>)";
  SvgRasterOptions crisp;
  crisp.antialias = false;
  Bitmap image;
  ASSERT_TRUE(RasterizeSvg(Bytes(disc), 77, 77, crisp, image));
  // Set equality needs both entries: some pixels outside the disc with every channel zero, and
  // some inside with the exact fill colour at full alpha.
  const std::set<std::array<int, 4>> expected{kClear, {0x30, 0x80, 0xf0, 255}};
  EXPECT_EQ(Colours(image), expected);
}

struct BadCase {
  const char* name;
  // A std::string rather than a C string, because the generated bytes may contain NUL.
  std::string data;
  int width, height;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class SvgBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SvgBadInputTest, FailsWithMessageAndEmptyImage) {
  const BadCase& c = GetParam();
  // Starting with a 3x3 picture makes the emptiness checks meaningful: a failed call has to clear
  // what the image held before.
  Bitmap image(3, 3);
  std::string error;
  EXPECT_FALSE(RasterizeSvg(Bytes(c.data), c.width, c.height, image, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(image.Empty());
  EXPECT_TRUE(image.rgba.empty());
  // Also without an error sink.
  EXPECT_FALSE(RasterizeSvg(Bytes(c.data), c.width, c.height, image));
}

// A linear congruential generator with a fixed seed, so each run tests the same 4096 bytes.
// Unsigned arithmetic wraps without undefined behaviour, and the shift takes bits 16 to 23 because
// the low bits of such a generator repeat in short cycles.
std::string Garbage() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  return bytes;
}

// The size cases use a valid document, so the requested size alone can cause the failure.
// TooManyPixels keeps each side at kSvgMaxSide and is still refused, so the pixel count has a
// limit of its own. The names become part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SvgBadInputTest,
    ::testing::Values(
        BadCase{"Empty", "", 10, 10}, BadCase{"PlainText", "hello, not a picture", 10, 10},
        BadCase{"Truncated", "<svg xmlns='http://www.w3.org/2000/svg' width='10'", 10, 10},
        BadCase{"RandomBytes", Garbage(), 10, 10},
        BadCase{"NotSvgRoot", "<html xmlns='http://www.w3.org/1999/xhtml'><p>x</p></html>", 10, 10},
        BadCase{"ZeroWidth", std::string(kRedSquare), 0, 10},
        BadCase{"NegativeHeight", std::string(kRedSquare), 10, -5},
        BadCase{"TooLarge", std::string(kRedSquare), kSvgMaxSide + 1, 10},
        BadCase{"TooManyPixels", std::string(kRedSquare), kSvgMaxSide, kSvgMaxSide}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  std::string svg;
  bool ok;
  double width, height;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SvgIntrinsicSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgIntrinsicSizeTest, ReadsWidthHeightOrViewBox) {
  const SizeCase& c = GetParam();
  // Starting from -1 shows that a failed call writes 0 to both outputs instead of leaving them
  // alone.
  double w = -1, h = -1;
  EXPECT_EQ(SvgIntrinsicSize(Bytes(c.svg), w, h), c.ok);
  EXPECT_DOUBLE_EQ(w, c.width);
  EXPECT_DOUBLE_EQ(h, c.height);
}

// Inches count 96 pixels each, so 2in is 192 and 0.5in is 48. The viewBox origin of 5 5 does not
// affect the size, and percentages give way to the viewBox: 50% of 9 would be 4.5, but 9 is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Documents, SvgIntrinsicSizeTest,
    ::testing::Values(
        SizeCase{"Pixels", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='40'/>", true, 30, 40},
        SizeCase{"Inches", "<svg xmlns='http://www.w3.org/2000/svg' width='2in' height='0.5in'/>", true, 192, 48},
        SizeCase{"ViewBoxOnly", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='5 5 64 48'/>", true, 64, 48},
        SizeCase{"PercentWithViewBox",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='50%' viewBox='0 0 8 9'/>",
                 true, 8, 9},
        SizeCase{"NoSize", "<svg xmlns='http://www.w3.org/2000/svg'/>", false, 0, 0},
        SizeCase{"Garbage", "\x01\x02 not svg", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class SvgFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A local array, since mkdtemp writes the final name into it.
    char pattern[] = "/tmp/bramblet-svg-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SvgFileTest, ReadsFileAndReportsMissingOnes) {
  const auto path = dir_ / "square.svg";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path) << kRedSquare;
  Bitmap image;
  std::string error;
  ASSERT_TRUE(RasterizeSvgFile(path, 20, 20, image, &error)) << error;
  // At twice the size the red square covers 4 to 15 on both axes, so (10,10) is inside and (1,1)
  // outside.
  EXPECT_EQ(At(image, 10, 10), kRed);
  EXPECT_EQ(At(image, 1, 1), kClear);

  const auto missing = dir_ / "absent.svg";
  // The image still holds the picture from the successful read, so this also checks that a missing
  // file clears it.
  EXPECT_FALSE(RasterizeSvgFile(missing, 20, 20, image, &error));
  EXPECT_NE(error.find("absent.svg"), std::string::npos) << error;
  EXPECT_TRUE(image.Empty());
}

}  // namespace
}  // namespace engine
