// The triangles of filled, sliced and aspect-fitted images, checked by coverage of sample
// points and by area, without drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_geometry.h"

namespace engine {
namespace {

// Whether a point lies inside any triangle of the mesh (edges excluded by a small margin).
bool Covers(const UiMesh& mesh, Vector2 p) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
    Vector2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
    Vector2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
    auto side = [](Vector2 u, Vector2 v, Vector2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// Angle of a direction swept from an origin direction, in degrees 0..360, in the fill's turning
// sense (clockwise on a y-up screen turns the angle negative).
float SweptDegrees(Vector2 d, int origin, bool clockwise) {
  static const float start[4] = {-90, 0, 90, 180};
  float a = std::atan2(d.y, d.x) * kRad2Deg - start[origin];
  if (clockwise) a = -a;
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a;
}

struct RadialCase {
  int origin;
  bool clockwise;
  float amount;
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, CoversExactlyTheSweptSectorWithMatchingTextureCoordinates) {
  const RadialCase c = GetParam();
  const Rect rect{-50, -30, 100, 60};  // not square: angles are measured in the normalised square
  const Rect uv{0.25f, 0.5f, 0.5f, 0.25f};
  UiMesh mesh;
  AddRadial360Fill(mesh, rect, uv, c.origin, c.clockwise, c.amount, Color::white());

  // At whole eighths the sector ends on a corner or an edge's middle: its area is that fraction of
  // the rectangle (between them the sweep is uniform in angle, not in area).
  float eighths = c.amount * 8;
  if (eighths == std::floor(eighths)) {
    EXPECT_NEAR(MeshArea(mesh), c.amount * rect.width * rect.height, 1e-2f);
  }
  // Points around the centre at several radii, away from the sector's edges.
  for (int deg = 2; deg < 360; deg += 7) {
    for (float radius : {0.3f, 0.7f, 0.95f}) {
      float a = deg * kDeg2Rad;
      Vector2 n{std::cos(a) * radius, std::sin(a) * radius};  // normalised square
      float swept = SweptDegrees(n, c.origin, c.clockwise);
      float edge = c.amount * 360.0f;
      if (std::fabs(swept - edge) < 3 || swept < 3 || swept > 357) continue;
      Vector2 p{rect.center().x + n.x * rect.width / 2, rect.center().y + n.y * rect.height / 2};
      EXPECT_EQ(Covers(mesh, p), swept < edge)
          << "origin " << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount << " at " << deg << " deg";
    }
  }
  // Texture coordinates are the linear map of the rectangle onto uv (v down), vertex by vertex.
  for (const DrawVertex& v : mesh.vertices) {
    float fx = (v.position.x - rect.x) / rect.width, fy = (rect.yMax() - v.position.y) / rect.height;
    EXPECT_NEAR(v.uv.x, uv.x + fx * uv.width, 1e-5f);
    EXPECT_NEAR(v.uv.y, uv.y + fy * uv.height, 1e-5f);
  }
}

std::vector<RadialCase> AllRadialCases() {
  std::vector<RadialCase> out;
  for (int origin = 0; origin < 4; ++origin)
    for (bool cw : {true, false})
      for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.9f, 1.0f}) out.push_back({origin, cw, amount});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Origins, RadialFill, ::testing::ValuesIn(AllRadialCases()), [](const auto& info) {
  std::string name = "o";
  name.append(std::to_string(info.param.origin));
  name.append(info.param.clockwise ? "cw" : "ccw");
  name.append(std::to_string(static_cast<int>(info.param.amount * 100)));
  return name;
});

TEST(RadialFillQuarter, ClockwiseFromTheBottomFillsTheLowerLeftQuadrant) {
  UiMesh mesh;
  AddRadial360Fill(mesh, {0, 0, 200, 100}, {0, 0, 1, 1}, 0, true, 0.25f, Color::white());
  EXPECT_TRUE(Covers(mesh, {50, 25}));
  EXPECT_FALSE(Covers(mesh, {150, 25}));
  EXPECT_FALSE(Covers(mesh, {50, 75}));
  mesh.Clear();
  AddRadial360Fill(mesh, {0, 0, 200, 100}, {0, 0, 1, 1}, 0, false, 0.25f, Color::white());
  EXPECT_TRUE(Covers(mesh, {150, 25}));
  EXPECT_FALSE(Covers(mesh, {50, 25}));
}

TEST(LinearFill, KeepsTheFractionFromTheOriginEdgeAndCutsTheTextureWithIt) {
  struct Row {
    bool vertical;
    int origin;
    Vector2 inside, outside;
  } rows[] = {
      {false, 0, {10, 50}, {50, 50}},   // from the left: x < 40 kept
      {false, 1, {90, 50}, {50, 50}},   // from the right: x > 60
      {true, 0, {50, 10}, {50, 50}},    // from the bottom: y < 40
      {true, 1, {50, 90}, {50, 50}},    // from the top: y > 60
  };
  for (const Row& r : rows) {
    UiMesh mesh;
    AddLinearFill(mesh, {0, 0, 100, 100}, {0, 0, 1, 1}, r.vertical, r.origin, 0.4f, Color::white());
    EXPECT_NEAR(MeshArea(mesh), 4000, 1e-2f);
    EXPECT_TRUE(Covers(mesh, r.inside));
    EXPECT_FALSE(Covers(mesh, r.outside));
    for (const DrawVertex& v : mesh.vertices) {
      EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);
      EXPECT_NEAR(v.uv.y, 1 - v.position.y / 100, 1e-5f);  // v runs down
    }
  }
  UiMesh mesh;
  AddLinearFill(mesh, {0, 0, 100, 100}, {0, 0, 1, 1}, false, 0, -0.5f, Color::white());
  EXPECT_TRUE(mesh.Empty());
  AddLinearFill(mesh, {0, 0, 100, 100}, {0, 0, 1, 1}, false, 0, 7.0f, Color::white());
  EXPECT_NEAR(MeshArea(mesh), 10000, 1e-2f);
}

TEST(SlicedQuads, CornersKeepTheirSizeAndBordersShrinkWhenTheRectIsSmall) {
  UiMesh mesh;
  // A 300 x 200 rectangle with borders of 20 (left), 10 (bottom), 30 (right), 40 (top).
  AddSlicedQuads(mesh, {0, 0, 300, 200}, {0, 0, 1, 1}, {20, 10, 30, 40}, {0.2f, 0.1f, 0.3f, 0.4f}, true,
                 Color::white());
  ASSERT_EQ(mesh.vertices.size(), 16u);
  EXPECT_NEAR(MeshArea(mesh), 300 * 200, 1e-1f);
  // The inner grid lines sit at the borders; their texture coordinates at the uv borders.
  auto find = [&](Vector2 p) -> const DrawVertex* {
    for (const auto& v : mesh.vertices)
      if (std::fabs(v.position.x - p.x) < 1e-4f && std::fabs(v.position.y - p.y) < 1e-4f) return &v;
    return nullptr;
  };
  const DrawVertex* inner = find({20, 10});
  ASSERT_NE(inner, nullptr);
  EXPECT_NEAR(inner->uv.x, 0.2f, 1e-6f);
  EXPECT_NEAR(inner->uv.y, 0.9f, 1e-6f);  // 0.1 up from the bottom, v down
  const DrawVertex* innerTop = find({270, 160});
  ASSERT_NE(innerTop, nullptr);
  EXPECT_NEAR(innerTop->uv.x, 0.7f, 1e-6f);
  EXPECT_NEAR(innerTop->uv.y, 0.4f, 1e-6f);

  // Without the centre, its area is missing.
  mesh.Clear();
  AddSlicedQuads(mesh, {0, 0, 300, 200}, {0, 0, 1, 1}, {20, 10, 30, 40}, {0.2f, 0.1f, 0.3f, 0.4f}, false,
                 Color::white());
  EXPECT_NEAR(MeshArea(mesh), 300 * 200 - 250 * 150, 1e-1f);

  // Narrower than the borders: they shrink in proportion and meet (20:30 of 25 = 10 + 15).
  mesh.Clear();
  AddSlicedQuads(mesh, {0, 0, 25, 200}, {0, 0, 1, 1}, {20, 10, 30, 40}, {0.2f, 0.1f, 0.3f, 0.4f}, true,
                 Color::white());
  EXPECT_NE(find({10, 10}), nullptr);
  EXPECT_NEAR(MeshArea(mesh), 25 * 200, 1e-1f);
}

TEST(FitPreservingAspect, FitsInsideAndKeepsThePivotPoint) {
  // A 2:1 picture in a 100 x 100 rect, pivot at the bottom: full width, 50 high, at the bottom.
  Rect r = FitPreservingAspect({0, 0, 100, 100}, {200, 100}, {0.5f, 0});
  EXPECT_EQ(r, (Rect{0, 0, 100, 50}));
  r = FitPreservingAspect({0, 0, 100, 100}, {200, 100}, {0.5f, 0.5f});
  EXPECT_EQ(r, (Rect{0, 25, 100, 50}));
  // A 1:2 picture, pivot at the right: 50 wide against the right edge.
  r = FitPreservingAspect({0, 0, 100, 100}, {50, 100}, {1, 0.5f});
  EXPECT_EQ(r, (Rect{50, 0, 50, 100}));
  EXPECT_EQ(FitPreservingAspect({0, 0, 100, 100}, {0, 0}, {0.5f, 0.5f}), (Rect{0, 0, 100, 100}));
}

}  // namespace
}  // namespace engine
