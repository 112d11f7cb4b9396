// Outlines: convex decomposition of concave paths with holes, tracing a picture's opaque
// pixels, and polygon colliders made from pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/sprite_outline.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

// Follows outlines from bare points to working colliders. Builder functions make closed paths, in
// which the last point joins the first. They feed DecomposeConvex, whose pieces are checked for
// size, winding, convexity, area and coverage. Disc paints bitmaps that go first through
// TraceOpaqueOutline alone, then through PolygonCollider2D, where Physics2D point queries probe
// the finished shape. Square runs counter-clockwise, so Reversed turns it into a clockwise path.
PolygonPath Square(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
PolygonPath Reversed(PolygonPath o) { return PolygonPath(o.rbegin(), o.rend()); }

// Alternates outer and inner points at even angles, so the inner ones are the notches. Star(5, 2,
// 0.8) has ten points 36 degrees apart; its ten triangles around the centre cover 10 * 0.5 * 2 *
// 0.8 * sin(36 degrees), about 4.70.
PolygonPath Star(int points, float outer, float inner) {
  PolygonPath o;
  for (int i = 0; i < 2 * points; ++i) {
    float a = kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    o.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return o;
}

PolygonPath Comb() {  // a base with four teeth pointing up
  PolygonPath o{{0, 0}, {9, 0}, {9, 5}};
  // Cuts four notches, each 1 wide and 4 deep, from right to left so that the path stays
  // counter-clockwise. With t = 3 the notch runs from x = 8 to x = 7. The area left is 45 - 16 =
  // 29.
  for (int t = 3; t >= 0; --t) {
    float x = 2.0f * static_cast<float>(t) + 1;
    o.push_back({x + 1, 5});
    o.push_back({x + 1, 1});
    o.push_back({x, 1});
    o.push_back({x, 5});
  }
  o.push_back({0, 5});
  return o;
}

// Needs a counter-clockwise piece: a negative cross product then means that p lies to the right of
// an edge, hence outside. A point exactly on an edge counts as inside, so one on an edge shared by
// two pieces would be counted twice.
bool InConvex(const PolygonPath& piece, Vector2 p) {
  for (std::size_t i = 0; i < piece.size(); ++i) {
    Vector2 a = piece[i], b = piece[(i + 1) % piece.size()];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
  }
  return true;
}

struct DecompositionCase {
  const char* name;
  std::vector<PolygonPath> paths;
  float area;  // of the region, by the even-odd rule
};

class Decomposition : public ::testing::TestWithParam<DecompositionCase> {};

// The area sum and the sampled points back each other up. An overlap as large as a gap would leave
// the sum correct, but the samples would find 2 pieces at one point and 0 at another.
TEST_P(Decomposition, ConvexPiecesCoverTheRegionExactly) {
  const DecompositionCase& c = GetParam();
  std::vector<PolygonPath> pieces = DecomposeConvex(c.paths, 8);
  float total = 0;
  for (const PolygonPath& piece : pieces) {
    ASSERT_GE(piece.size(), 3u);
    ASSERT_LE(piece.size(), 8u);
    EXPECT_GT(SignedArea(piece), 0);  // counter-clockwise
    for (std::size_t i = 0; i < piece.size(); ++i) {
      Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
      // Cross product of two successive edges, positive for a left turn. The small negative bound
      // lets collinear points and rounding through.
      EXPECT_GE((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), -1e-4f) << "not convex";
    }
    total += SignedArea(piece);
  }
  // The tolerance grows with the region but never falls below 0.001: an area of 84 may be off by
  // 0.084.
  EXPECT_NEAR(total, c.area, 1e-3f * std::max(1.0f, c.area));
  // Sample points off every edge: inside the region exactly when inside one piece.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const PolygonPath& o : c.paths)
    for (Vector2 p : o) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  for (int i = 0; i < 37; ++i)
    for (int j = 0; j < 37; ++j) {
      // The fractions run from about 0.01 to 0.997, so the samples stay within the bounding box.
      // The different offsets, 0.37 and 0.41, also keep them off a square's diagonals, where two
      // pieces may meet.
      Vector2 p{minX + (maxX - minX) * (static_cast<float>(i) + 0.37f) / 36.5f,
                minY + (maxY - minY) * (static_cast<float>(j) + 0.41f) / 36.5f};
      int inPieces = 0;
      for (const PolygonPath& piece : pieces) inPieces += InConvex(piece, p) ? 1 : 0;
      // Zero pieces at a point inside the region is a gap, two are an overlap, and one piece at a
      // point in a hole means that the hole was filled.
      ASSERT_EQ(inPieces, PointInOutlines(c.paths, p) ? 1 : 0) << "at (" << p.x << ", " << p.y << ")";
    }
}

// Nesting decides what is a hole, not winding. TwoHoles has one clockwise and one
// counter-clockwise hole, and both are taken off: 40 - 4 - 6 = 30. In IslandInAHole the innermost
// square is solid again, giving 100 - 36 + 4 = 68.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Decomposition,
    ::testing::Values(
        DecompositionCase{"Square", {Square(0, 0, 2, 2)}, 4},
        DecompositionCase{"ClockwiseSquare", {Reversed(Square(0, 0, 2, 2))}, 4},
        DecompositionCase{"LShape", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 3},
        DecompositionCase{"Star", {Star(5, 2, 0.8f)}, 5 * 2 * 0.8f * std::sin(kPi / 5)},
        DecompositionCase{"Comb", {Comb()}, 9 * 5 - 4 * 4},
        DecompositionCase{"Ring", {Square(0, 0, 10, 10), Square(3, 3, 7, 7)}, 100 - 16},
        DecompositionCase{"TwoHoles", {Square(0, 0, 10, 4), Reversed(Square(1, 1, 3, 3)), Square(6, 1, 9, 3)}, 40 - 4 - 6},
        DecompositionCase{"IslandInAHole", {Square(0, 0, 10, 10), Square(2, 2, 8, 8), Square(4, 4, 6, 6)}, 100 - 36 + 4},
        DecompositionCase{"TwoApart", {Square(0, 0, 1, 1), Square(3, 0, 4, 2)}, 3},
        DecompositionCase{"DuplicateAndCollinearPoints", {{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecompositionEdges, DegenerateOutlinesGiveNothing) {
  EXPECT_TRUE(DecomposeConvex({}).empty());
  EXPECT_TRUE(DecomposeConvex({{{0, 0}, {1, 1}}}).empty());
  EXPECT_TRUE(DecomposeConvex({{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}).empty());  // all on one line
  EXPECT_TRUE(DecomposeConvex({{{0, 0}, {0, 0}, {0, 0}}}).empty());
}

// A picture of a disc (optionally with a hole) in a square of clear pixels.
Bitmap Disc(int size, float radius, float holeRadius = 0) {
  Bitmap img(size, size);
  float c = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, hence the 0.5. With size 64 the disc's centre, 32, falls
      // on a pixel corner, so the picture is symmetric.
      float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = 200, p[1] = 40, p[2] = 40;
      // Only alpha separates the disc from its surroundings; the colour is the same in every
      // pixel. A hole radius of 0 removes nothing, as d is never below it.
      p[3] = d <= radius && d >= holeRadius ? 255 : 0;
    }
  return img;
}

TEST(Tracing, DiscOutlineIsARoundPolygon) {
  std::vector<PolygonPath> outlines = TraceOpaqueOutline(Disc(64, 28), {.alphaThreshold = 8, .tolerance = 0.75f});
  ASSERT_EQ(outlines.size(), 1u);
  const PolygonPath& o = outlines[0];
  EXPECT_GT(SignedArea(o), 0);  // counter-clockwise
  EXPECT_NEAR(SignedArea(o), kPi * 28 * 28, 0.03f * kPi * 28 * 28);
  // The disc is 56 pixels across, so its pixel border is 4 * 56 = 224 edges long.
  EXPECT_LT(o.size(), 80u);  // simplified, not one point per pixel edge
  for (Vector2 p : o) EXPECT_NEAR(std::hypot(p.x - 32, p.y - 32), 28, 1.5f);
}

TEST(Tracing, HolesRunClockwiseAndRegionsAreRelativeToTheirRectangle) {
  std::vector<PolygonPath> ring = TraceOpaqueOutline(Disc(64, 28, 12));
  ASSERT_EQ(ring.size(), 2u);
  // Compares the two signs with each other, so it does not matter whether the outside or the hole
  // comes first.
  EXPECT_NE(SignedArea(ring[0]) > 0, SignedArea(ring[1]) > 0);

  // Two blocks side by side; the right half alone gives one outline, from its own corner.
  Bitmap img(20, 10);
  for (int y = 2; y < 8; ++y)
    for (int x : {2, 3, 4, 14, 15, 16}) img.Pixel(x, y)[3] = 255;
  // The right block covers x from 14 to 17 in the picture. Relative to the rectangle's left edge
  // at 10 that is 4 to 7.
  std::vector<PolygonPath> right = TraceOpaqueOutline(img, 10, 0, 10, 10);
  ASSERT_EQ(right.size(), 1u);
  float minX = 1e9f, maxX = -1e9f;
  for (Vector2 p : right[0]) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  EXPECT_NEAR(minX, 4, 0.51f);
  EXPECT_NEAR(maxX, 7, 0.51f);
  EXPECT_EQ(TraceOpaqueOutline(img).size(), 2u);
  EXPECT_TRUE(TraceOpaqueOutline(Bitmap(8, 8)).empty());  // nothing opaque
}

TEST(Tracing, SimplifyKeepsCornersAndDropsStraightRuns) {
  // Forty points, one per unit, around a 10 by 10 square. Each loop stops one short of the corner
  // where the next one starts, so no point appears twice.
  PolygonPath staircase;
  for (int i = 0; i < 10; ++i) staircase.push_back({static_cast<float>(i), 0});
  for (int i = 0; i < 10; ++i) staircase.push_back({10, static_cast<float>(i)});
  for (int i = 10; i > 0; --i) staircase.push_back({static_cast<float>(i), 10});
  for (int i = 10; i > 0; --i) staircase.push_back({0, static_cast<float>(i)});
  PolygonPath simple = SimplifyOutline(staircase, 0.1f);
  EXPECT_EQ(simple.size(), 4u);
  // The positive sign shows that simplifying also kept the path counter-clockwise.
  EXPECT_NEAR(SignedArea(simple), 100, 1e-3f);
}

struct PictureCase {
  const char* name;
  float holeRadius;
  bool centreInside;
};

class PictureCollider : public ::testing::TestWithParam<PictureCase> {
 protected:
  test::TestWorld world;
};

TEST_P(PictureCollider, FollowsTheOpaquePixels) {
  const PictureCase& c = GetParam();
  // 64 pixels at 32 per unit: the picture spans two units, its disc a radius of 0.875.
  GameObject* piece = GameObject::Create("Piece");
  piece->transform()->SetPosition({10, 5, 0});
  auto* collider = piece->AddComponent<PolygonCollider2D>();
  // The middle pivot puts pixel (32, 32) on the object. The ring's hole of 12 pixels then has a
  // radius of 12 / 32 = 0.375, so the probes at about 0.7 hit both the disc and the ring.
  ASSERT_TRUE(collider->CreateFromBitmap(Disc(64, 28, c.holeRadius), 32, {0.5f, 0.5f}));
  auto at = [&](float x, float y) { return Physics2D::OverlapPoint({10 + x, 5 + y}) == collider; };
  EXPECT_EQ(at(0, 0), c.centreInside);
  EXPECT_TRUE(at(0.7f, 0));
  EXPECT_TRUE(at(0, -0.7f));
  EXPECT_TRUE(at(-0.5f, 0.5f));
  for (float x : {-0.95f, 0.95f})
    for (float y : {-0.95f, 0.95f}) EXPECT_FALSE(at(x, y)) << x << ", " << y;  // the picture's corners
  // Within the picture, which reaches 1 from its centre, but beyond the disc's 0.875.
  EXPECT_FALSE(at(0.95f, 0));
  Rect b = collider->bounds();
  EXPECT_NEAR(b.width, 1.75f, 0.06f);
  EXPECT_NEAR(b.center().x, 10, 0.03f);

  // A pivot at the bottom-left corner puts the picture up and to the right of the object.
  ASSERT_TRUE(collider->CreateFromBitmap(Disc(64, 28, c.holeRadius), 32, {0, 0}));
  EXPECT_TRUE(at(1.7f, 1));
  EXPECT_FALSE(at(-0.5f, 0));
  // A picture with nothing opaque makes the call fail and also clears the old paths: the point
  // queried below is the one that was hit at (1.7, 1).
  EXPECT_FALSE(collider->CreateFromBitmap(Bitmap(4, 4), 32));
  EXPECT_EQ(collider->pathCount(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({11.7f, 6}), nullptr);
}

TEST(SpriteCollider, TracesTheSpritesRectangleOfItsTexture) {
  test::TestWorld world;
  // A texture with a disc in its left half and a ring in its right half; the sprite shows the
  // right half only, at 32 pixels per unit with its pivot in the middle.
  Bitmap pixels(128, 64);
  Bitmap disc = Disc(64, 28), ring = Disc(64, 28, 12);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int k = 0; k < 4; ++k) {
        pixels.Pixel(x, y)[k] = disc.Pixel(x, y)[k];
        pixels.Pixel(64 + x, y)[k] = ring.Pixel(x, y)[k];
      }
  // The rectangle starts at x = 64, so only the ring is traced, and the pivot puts the ring's
  // centre on the object.
  auto sprite = Sprite::Create(std::make_shared<Texture>(std::move(pixels)), Rect{64, 0, 64, 64}, {0.5f, 0.5f}, 32);
  ASSERT_NE(sprite, nullptr);
  GameObject* piece = GameObject::Create("Piece");
  auto* collider = piece->AddComponent<PolygonCollider2D>();
  ASSERT_TRUE(collider->CreateFromSprite(*sprite));
  EXPECT_EQ(collider->pathCount(), 2);  // the ring's outside and its hole
  // The origin is in the ring's hole. Tracing the left half instead would put the solid disc here.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), collider);
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), nullptr);  // where the disc would lie
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureCollider,
                         ::testing::Values(PictureCase{"Disc", 0, true}, PictureCase{"Ring", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
