// Drawing into a render target on the CPU: clear, stamped quads (tint, alpha, erase, shape,
// sampling), copies, and showing the target through a sprite.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_uploader.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

// Exercises drawing into a RenderTexture on the CPU: a target is cleared or filled, stamped or
// copied into, and its bytes are compared with worked-out values. Get reads one pixel, and
// OnlyRectIs uses it to scan a whole target, so stray writes show up as well as missing ones.
// StampBlend runs one test body over a table of blend cases. The last test alone needs a world: it
// shows a target through a sprite and counts the bytes uploaded after a stamp.
struct Px {
  int r, g, b, a;
  bool operator==(const Px&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Px& p) {
  return o << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}
// Does no bounds check of its own, unlike At, so callers must pass coordinates inside the texture.
Px Get(const Texture& t, int x, int y) {
  const std::uint8_t* p = t.pixels().Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}
// Every pixel in [x0, x1) x [y0, y1) equals `want` and every other one equals `other`.
::testing::AssertionResult OnlyRectIs(const Texture& t, int x0, int y0, int x1, int y1, Px want, Px other) {
  // The scan stops at the first mismatch, so a failure names one pixel. With an empty rectangle no
  // pixel counts as inside, and the whole target must equal `other`.
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
      Px p = Get(t, x, y);
      if (p != (in ? want : other))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << p << ", expected "
                                             << (in ? want : other);
    }
  return ::testing::AssertionSuccess();
}

constexpr Px kWhitePx{255, 255, 255, 255};

TEST(RenderTextureDrawing, ClearSetsEveryPixelToTheColoursBytes) {
  RenderTexture rt(5, 3);
  EXPECT_EQ(Get(rt, 4, 2), (Px{0, 0, 0, 0}));
  std::uint64_t v = rt.version();
  // Channels are cut down to bytes, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.6 * 255 gives
  // 153.
  rt.Clear({0.5f, 1.0f, 0.0f, 0.6f});
  EXPECT_TRUE(OnlyRectIs(rt, 0, 0, 5, 3, {127, 255, 0, 153}, {}));
  EXPECT_GT(rt.version(), v);
}

TEST(RenderTextureDrawing, APlainStampTouchesOnlyItsRectangle) {
  RenderTexture rt(10, 8);
  rt.Clear(Color::white());
  // Rect holds x, y, width and height, while OnlyRectIs takes exclusive ends: {2, 1, 4, 3} covers
  // columns 2 to 5 and rows 1 to 3, so the ends are 6 and 4.
  rt.Stamp(nullptr, Rect{2, 1, 4, 3}, {1, 0, 0, 1});
  EXPECT_TRUE(OnlyRectIs(rt, 2, 1, 6, 4, {255, 0, 0, 255}, kWhitePx));
  // Half-pixel edges: a pixel counts when its centre is inside.
  rt.Clear(Color::white());
  // Vertically the stamp spans 1.6 to 3.6, so row 1 (centre 1.5) is left out although part of it
  // is covered.
  rt.Stamp(nullptr, Rect{2.4f, 1.6f, 2.0f, 2.0f}, {0, 0, 1, 1});  // centres 2.5, 3.5 / 2.5, 3.5
  EXPECT_TRUE(OnlyRectIs(rt, 2, 2, 4, 4, {0, 0, 255, 255}, kWhitePx));
  // Outside the target, partly and wholly.
  rt.Clear(Color::white());
  // Spans x -3 to 2 and y 6 to 16, which the 10 x 8 target clips to columns 0 to 1 and rows 6 to
  // 7.
  rt.Stamp(nullptr, Rect{-3, 6, 5, 10}, {0, 1, 0, 1});
  rt.Stamp(nullptr, Rect{20, 20, 5, 5}, {0, 0, 0, 1});
  EXPECT_TRUE(OnlyRectIs(rt, 0, 6, 2, 8, {0, 255, 0, 255}, kWhitePx));
}

struct BlendCase {
  const char* what;
  Px target;       // every pixel before the stamp
  Px brushPixel;   // the (one-pixel) brush
  Color tint;
  BlendMode mode;
  Px expected;
  // Largest allowed difference per channel in byte steps; 0 demands exact bytes.
  int tolerance;
};
// GoogleTest finds this through the argument's namespace and prints the description in place of
// the struct's raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.what; }

class StampBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(StampBlend, MeetsThePixelsAlreadyThere) {
  const BlendCase& c = GetParam();
  RenderTexture rt(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Writing bytes directly skips the float conversion of Clear, so the target holds exactly
      // the table's values.
      std::uint8_t* p = rt.pixels().Pixel(x, y);
      p[0] = c.target.r, p[1] = c.target.g, p[2] = c.target.b, p[3] = c.target.a;
    }
  // With a single texel, sampling gives the same colour wherever it lands, so filtering cannot
  // affect the result.
  Texture brush(SolidImage(1, 1, c.brushPixel.r, c.brushPixel.g, c.brushPixel.b, c.brushPixel.a));
  // Covers pixels 1 and 2 on both axes: (2, 2) is inside and (0, 0) outside.
  rt.Stamp(&brush, Rect{1, 1, 2, 2}, c.tint, c.mode);
  Px got = Get(rt, 2, 2);
  EXPECT_NEAR(got.r, c.expected.r, c.tolerance) << c.what << ": " << got;
  EXPECT_NEAR(got.g, c.expected.g, c.tolerance) << c.what << ": " << got;
  EXPECT_NEAR(got.b, c.expected.b, c.tolerance) << c.what << ": " << got;
  EXPECT_NEAR(got.a, c.expected.a, c.tolerance) << c.what << ": " << got;
  EXPECT_EQ(Get(rt, 0, 0), c.target) << "outside the stamp";
}

// Alpha mixes by source alpha: a red brush of alpha 128 over blue gives red 255 * 128/255 = 128
// and blue 127. Over a transparent target green stays 255 at alpha 64, so stored colour is not
// premultiplied. Erase scales the target's alpha, 255 * 0.5 being about 128, and zeroes the colour
// once nothing is left. Multiply gives 200 * 128/255, about 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, StampBlend,
    ::testing::Values(
        BlendCase{"opaque tinted stamp gives the tint's bytes exactly", kWhitePx, kWhitePx, {0.5f, 0.25f, 1.0f, 1.0f},
                  BlendMode::Alpha, {127, 63, 255, 255}, 0},
        BlendCase{"brush colour times tint", kWhitePx, {128, 255, 0, 255}, {1.0f, 0.5f, 1.0f, 1.0f}, BlendMode::Alpha,
                  {128, 127, 0, 255}, 1},
        BlendCase{"half-transparent tint over white", kWhitePx, kWhitePx, {1, 0, 0, 0.5f}, BlendMode::Alpha,
                  {255, 128, 128, 255}, 1},
        BlendCase{"half-transparent brush over blue", {0, 0, 255, 255}, {255, 0, 0, 128}, Color::white(),
                  BlendMode::Alpha, {128, 0, 127, 255}, 1},
        BlendCase{"over a transparent target keeps the source colour", {0, 0, 0, 0}, {0, 255, 0, 64}, Color::white(),
                  BlendMode::Alpha, {0, 255, 0, 64}, 1},
        BlendCase{"transparent brush leaves the pixel", {10, 20, 30, 255}, {255, 255, 255, 0}, Color::white(),
                  BlendMode::Alpha, {10, 20, 30, 255}, 0},
        BlendCase{"erase with an opaque brush clears to transparent", {255, 0, 0, 255}, kWhitePx, Color::white(),
                  BlendMode::Erase, {0, 0, 0, 0}, 0},
        BlendCase{"erase at half strength halves alpha and keeps colour", {255, 0, 0, 255}, kWhitePx, {1, 1, 1, 0.5f},
                  BlendMode::Erase, {255, 0, 0, 128}, 1},
        BlendCase{"replace", {255, 0, 0, 255}, {0, 0, 255, 100}, Color::white(), BlendMode::None, {0, 0, 255, 100}, 1},
        BlendCase{"additive", {100, 0, 0, 255}, {100, 50, 0, 255}, Color::white(), BlendMode::Additive,
                  {200, 50, 0, 255}, 1},
        BlendCase{"multiply", {200, 100, 255, 255}, {128, 255, 0, 255}, Color::white(), BlendMode::Multiply,
                  {100, 100, 0, 255}, 1}));

TEST(RenderTextureDrawing, TheBrushShapeAndSampling) {
  // A 2 x 1 brush: opaque left texel, transparent right texel.
  Bitmap two(2, 1);
  // Only the left texel is written; the right one relies on a new Bitmap starting with alpha 0.
  two.Pixel(0, 0)[0] = 255, two.Pixel(0, 0)[1] = 255, two.Pixel(0, 0)[2] = 255, two.Pixel(0, 0)[3] = 255;
  Texture brush(two);
  brush.filterMode = FilterMode::Point;
  RenderTexture rt(8, 2);
  rt.Clear(Color::white());
  rt.Stamp(&brush, Rect{0, 0, 8, 2}, Color::black());
  EXPECT_TRUE(OnlyRectIs(rt, 0, 0, 4, 2, {0, 0, 0, 255}, kWhitePx)) << "nearest: the left half only";

  // Bilinear: the alpha falls off smoothly from the left texel's centre to the right one's.
  brush.filterMode = FilterMode::Bilinear;
  rt.Clear(Color::white());
  rt.Stamp(&brush, Rect{0, 0, 8, 2}, Color::black());
  // Pixel 0's centre maps to texel position 0.125, left of the first texel's centre at 0.5, so it
  // takes that texel's full alpha.
  EXPECT_EQ(Get(rt, 0, 0).r, 0) << "clamped edge";
  EXPECT_EQ(Get(rt, 7, 0).r, 255);
  for (int x = 1; x < 8; ++x) EXPECT_GE(Get(rt, x, 1).r, Get(rt, x - 1, 1).r);
  EXPECT_NEAR(Get(rt, 3, 0).r, 96, 2);  // centre 3.5 → texel 1.25 - 0.5 = 0.375 of the way
  // Centre 4.5 maps to 4.5 * 2/8 = 1.125, which is 0.625 of the way between the texel centres. The
  // black stamp's alpha is then 0.375, leaving 0.625 * 255, about 159, of the white.
  EXPECT_NEAR(Get(rt, 4, 0).r, 159, 2);

  // Mirrored corners mirror the picture.
  brush.filterMode = FilterMode::Point;
  rt.Clear(Color::white());
  // Corners run from the brush's top left to top right, bottom right and bottom left. Here the top
  // left sits at x = 8, so the opaque half lands on columns 4 to 7, and the reversed winding must
  // still draw.
  const Vector2 mirrored[4] = {{8, 0}, {0, 0}, {0, 2}, {8, 2}};
  rt.Stamp(&brush, mirrored, Color::black());
  EXPECT_TRUE(OnlyRectIs(rt, 4, 0, 8, 2, {0, 0, 0, 255}, kWhitePx));
}

TEST(RenderTextureDrawing, TurnedAndUnevenQuadsCoverTheirInside) {
  RenderTexture rt(11, 11);
  rt.Clear(Color::white());
  const Vector2 diamond[4] = {{5.5f, 0.5f}, {10.5f, 5.5f}, {5.5f, 10.5f}, {0.5f, 5.5f}};
  rt.Stamp(nullptr, diamond, Color::black());
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) {
      // Distance from the diamond's centre along both axes together. Pixel centres give whole
      // numbers, so those at exactly 5 lie on the edge and are left unchecked.
      float d = std::fabs(x + 0.5f - 5.5f) + std::fabs(y + 0.5f - 5.5f);
      if (d < 4.9f) {
        EXPECT_EQ(Get(rt, x, y).r, 0) << x << ", " << y;
      } else if (d > 5.1f) {
        EXPECT_EQ(Get(rt, x, y).r, 255) << x << ", " << y;
      }
    }
  // A trapezoid (not a parallelogram): wide at the top, narrow at the bottom.
  rt.Clear(Color::white());
  // At row 10 (centre 10.5) the sides are at about 3.8 and 7.2, so column 5 is covered while 1 and
  // 9 are not.
  const Vector2 trapezoid[4] = {{0, 0}, {11, 0}, {7, 11}, {4, 11}};
  rt.Stamp(nullptr, trapezoid, Color::black());
  EXPECT_EQ(Get(rt, 0, 0).r, 0);
  EXPECT_EQ(Get(rt, 10, 0).r, 0);
  EXPECT_EQ(Get(rt, 5, 10).r, 0);
  EXPECT_EQ(Get(rt, 1, 10).r, 255);
  EXPECT_EQ(Get(rt, 9, 10).r, 255);
  int covered = 0;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) covered += Get(rt, x, y).r == 0;
  EXPECT_NEAR(covered, (11 + 3) * 11 / 2, 4) << "about the trapezoid's area";
  // Degenerate quads draw nothing.
  rt.Clear(Color::white());
  const Vector2 line[4] = {{0, 0}, {10, 10}, {10, 10}, {0, 0}};
  rt.Stamp(nullptr, line, Color::black());
  EXPECT_TRUE(OnlyRectIs(rt, 0, 0, 0, 0, {}, kWhitePx));
}

TEST(RenderTextureDrawing, CopiesOfSameSizeTargets) {
  RenderTexture a(6, 4), b(6, 4), small(3, 4);
  a.Clear(Color::white());
  a.Stamp(nullptr, Rect{1, 1, 2, 2}, Color::black());
  b.Clear({0, 0, 1, 1});
  std::uint64_t bv = b.version();
  EXPECT_TRUE(b.CopyFrom(a));
  EXPECT_EQ(b.pixels().rgba, a.pixels().rgba);
  EXPECT_GT(b.version(), bv) << "a copy is marked for upload";
  // Makes b differ from a again, so CopyTo has to change it to pass.
  b.Clear({0, 1, 0, 1});
  EXPECT_TRUE(a.CopyTo(b));
  EXPECT_EQ(b.pixels().rgba, a.pixels().rgba);
  EXPECT_TRUE(RenderTexture::Blit(b, a));

  small.Clear({1, 0, 0, 1});
  // A copy, not a reference, so it still holds the old pixels after the refused copies below.
  auto before = small.pixels().rgba;
  EXPECT_FALSE(small.CopyFrom(a));
  EXPECT_FALSE(a.CopyTo(small));
  EXPECT_EQ(small.pixels().rgba, before);
}

TEST(RenderTextureDrawing, ShowsOnScreenThroughASpriteAndStampsUploadOnlyTheirBox) {
  TestWorld world({.drawEveryFrame = true});
  GameObject* camObject = GameObject::Create("Cam");
  Camera* cam = camObject->AddComponent<Camera>();
  // Size 4 is half the view's height: 8 units over 800 rows give 100 pixels per unit, so one
  // canvas pixel covers one screen pixel.
  cam->orthographicSize = 4;
  cam->backgroundColor = Color::black();
  auto canvas = std::make_shared<RenderTexture>(200, 100);
  canvas->Clear(Color::white());
  auto* sr = GameObject::Create("Pad")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(canvas, {0.5f, 0.5f}, 100.0f);  // 2 x 1 units: 200 x 100 screen pixels
  world.Step();
  EXPECT_EQ(At(Screen(), 560, 360), kWhite);

  // Reset after the first step, which already uploaded the full canvas; otherwise those bytes
  // would be counted too.
  Render().uploader()->uploadedBytes = 0;
  canvas->Stamp(nullptr, Rect{10, 5, 20, 10}, {1, 0, 0, 1});
  world.Step();
  // The stamp's 20 x 10 box at 4 bytes per pixel is 800 bytes, against 80,000 for the whole
  // canvas.
  EXPECT_EQ(Render().uploader()->uploadedBytes, 20u * 10 * 4);
  Bitmap screen = Screen();
  // The sprite is centred on (640, 400), so its top left is at (540, 350). Canvas pixel (15, 8) is
  // inside the stamp and (35, 8) to the right of it.
  EXPECT_EQ(At(screen, 540 + 15, 350 + 8), kRed);
  EXPECT_EQ(At(screen, 540 + 35, 350 + 8), kWhite);
}

}  // namespace
}  // namespace engine::test
