// World-space canvases take part in their camera's sorting with sprites and particles (sorting
// layer, order in layer, z, creation); overlay canvases stay over every camera. Checked on the
// pixels of real frames.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/anim/particle_system.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

// A world-space canvas with one image filling it, size x size world units around the origin.
std::string WorldCanvas(const std::string& name, const char* colour, float size, const char* layer, int order, float z) {
  // snprintf never writes past the buffer and cuts longer text short, so the names and layers
  // passed in must stay brief enough for the JSON to remain whole.
  char buf[1024];
  // The arguments must follow the order of the placeholders: z goes in twice, as the transform
  // position and as the rect's z, size fills both width and height, and the colour comes last
  // because it belongs to the child image.
  std::snprintf(buf, sizeof buf,
                R"({"name": "%s", "transform": {"position": [0, 0, %g]},
                    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                             "anchoredPosition": [0, 0], "sizeDelta": [%g, %g], "z": %g},
                    "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingLayerName": "%s",
                                    "sortingOrder": %d}],
                    "children": [{"name": "Fill", "rect": {"stretch": true},
                                  "components": [{"type": "Image", "color": "%s"}]}]})",
                name.c_str(), z, size, size, z, layer, order, colour);
  // The return type makes a std::string copy here, before the local buffer goes away.
  return buf;
}

// The picture is pictures/red, so a test must write that file to the content before it loads a
// scene with this object.
std::string SpriteText(const char* layer, int order, float z) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                R"({"name": "Red", "transform": {"position": [0, 0, %g]},
                    "components": [{"type": "SpriteRenderer", "sprite": "pictures/red",
                                    "sortingLayerName": "%s", "sortingOrder": %d}]})",
                z, layer, order);
  return buf;
}

// One arrangement of three concentric squares, with the layer, order and z of each, and the
// colours that must end up on top at two sample points.
struct OrderCase {
  const char* what;
  // The blue canvas (2 x 2 units), the red sprite (1 x 1), the green canvas (0.5 x 0.5).
  const char* blueLayer;
  int blueOrder;
  float blueZ;
  const char* redLayer;
  int redOrder;
  float redZ;
  const char* greenLayer;
  int greenOrder;
  float greenZ;
  Rgb centre;     // where all three overlap
  Rgb besideIt;   // in the blue canvas and the sprite only
};
// Lets GoogleTest print the description of a case instead of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

class DrawOrder : public ::testing::TestWithParam<OrderCase> {
 protected:
  void SetUp() override { world.WriteContent("pictures/red.svg", SolidSvg(100, 100, "#ff0000")); }
  TestWorld world;  // 1280 x 800; a camera of size 4 shows 100 pixels per unit, origin at (640, 400)
};

// At 100 pixels per unit around x 640, blue spans x 540..740, red 590..690 and green 615..665. The
// samples at 640, 680, 720 and 760 therefore meet all three, blue and red, blue alone, and the
// bare background.
TEST_P(DrawOrder, CanvasesSortWithTheSprites) {
  const OrderCase& c = GetParam();
  // The objects are listed blue, red, green. The row where everything is equal depends on this,
  // since the later object must then be drawn on top.
  world.WriteContent("scenes/Order.json",
                     SceneText({CameraObject("Main Camera", 0, 0, 4),
                                WorldCanvas("Blue", "#0000ff", 2, c.blueLayer, c.blueOrder, c.blueZ),
                                SpriteText(c.redLayer, c.redOrder, c.redZ),
                                WorldCanvas("Green", "#00ff00", 0.5f, c.greenLayer, c.greenOrder, c.greenZ)}));
  world.LoadScene("Order");
  world.Step();
  Bitmap screen = Screen();
  EXPECT_EQ(At(screen, 640, 400), c.centre) << c.what;
  EXPECT_EQ(At(screen, 680, 400), c.besideIt) << c.what;
  EXPECT_EQ(At(screen, 720, 400), kBlue) << "the blue canvas alone";
  EXPECT_EQ(At(screen, 760, 400), kBlack) << "nothing";
}

// In the layer row, red has order 9 in Background and green has -9 in Foreground, yet green is on
// top and red is hidden under blue: the layer is compared first. In the z row the values 2, 1, 0
// draw blue, then red, then green.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(
        OrderCase{"a sprite between two canvases", "Default", 0, 0, "Default", 1, 0, "Default", 2, 0, kGreen, kRed},
        OrderCase{"a sprite over both canvases", "Default", 0, 0, "Default", 5, 0, "Default", 1, 0, kRed, kRed},
        OrderCase{"a sprite under both canvases", "Default", 1, 0, "Default", -1, 0, "Default", 2, 0, kGreen, kBlue},
        OrderCase{"the sorting layer beats the order", "Default", 0, 0, "Background", 9, 0, "Foreground", -9, 0, kGreen, kBlue},
        OrderCase{"then z: further away first", "Default", 0, 2, "Default", 0, 1, "Default", 0, 0, kGreen, kRed},
        OrderCase{"all equal: later made on top", "Default", 0, 0, "Default", 0, 0, "Default", 0, 0, kGreen, kRed}));

TEST(DrawOrderOverlay, OverlayCanvasesStayOverEveryCamera) {
  TestWorld world;
  world.WriteContent("pictures/red.svg", SolidSvg(100, 100, "#ff0000"));
  // The sprite gets a high layer order of 1000 and the overlay a low one of -50, so sorting them
  // together by order would favour the sprite. ConstantPixelSize keeps the dot's position and size
  // in screen pixels.
  world.WriteContent("scenes/Order.json",
                     SceneText({CameraObject("Main Camera", 0, 0, 4), SpriteText("UI", 1000, -5),
                                R"({"name": "Overlay", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": -50},
                                    {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}],
                                    "children": [{"name": "Dot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                      "pivot": [0.5, 0.5], "anchoredPosition": [640, 400], "sizeDelta": [20, 20]},
                                      "components": [{"type": "Image", "color": "#00ff00"}]}]})"}));
  world.LoadScene("Order");
  world.Step();
  Bitmap screen = Screen();
  EXPECT_EQ(At(screen, 640, 400), kGreen);
  // The dot covers x 630..650 only, so at 670 the sprite (590..690) shows, which proves that it
  // was drawn at all.
  EXPECT_EQ(At(screen, 670, 400), kRed);
}

TEST(DrawOrderParticles, AParticleSystemAboveAWorldSpaceImage) {
  // The image has order 0, so 1 puts the particle above it and -1 below it. Each pass builds a new
  // world.
  for (int particleOrder : {1, -1}) {
    TestWorld world;
    world.WriteContent("scenes/Order.json",
                       SceneText({CameraObject("Main Camera", 0, 0, 4),
                                  WorldCanvas("Blue", "#0000ff", 2, "Default", 0, 0),
                                  R"({"name": "Sparkle", "components": [{"type": "ParticleSystem", "duration": 5,
                                      "startLifetime": 10, "startSpeed": 0, "startSize": 1, "startColor": "#ff0000",
                                      "maxParticles": 1, "shape": {"shapeType": "Point"}, "sortingOrder": )" +
                                      std::to_string(particleOrder) +
                                      R"(, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}}]})"}));
    world.LoadScene("Order");
    // Gives the burst at time 0 a chance to emit. With no rate, no speed and a lifetime of 10, a
    // single particle then rests at the origin.
    world.Advance(0.1);
    auto* ps = world.Find("Sparkle")->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // Without this check the -1 pass would also succeed if no particle existed, since the image
    // alone is blue.
    ASSERT_EQ(ps->particleCount(), 1);
    Bitmap screen = Screen();
    Rgb c = At(screen, 640, 400);
    if (particleOrder > 0) {
      // Bounds instead of exact red leave room for some of the blue image to show through the
      // particle.
      EXPECT_GT(c.r, 150) << "the particle is drawn over the image";
      EXPECT_LT(c.b, 110);
    } else {
      EXPECT_EQ(c, kBlue) << "the image covers the particle";
    }
  }
}

// A drop shadow lies under its image or sprite, shifted by its offset, in its colour.
TEST(DropShadow, UnderImagesAndSprites) {
  TestWorld world;
  world.WriteContent("pictures/white.svg", SolidSvg(100, 100, "#ffffff"));
  // The offsets use each object's own units: 0.3 world units for the sprite, which is 30 pixels
  // here, and 30 canvas units for the card, which are pixels under ConstantPixelSize. A negative y
  // moves the shadow down.
  world.WriteContent("scenes/Shadow.json",
                     SceneText({CameraObject("Main Camera", 0, 0, 4),
                                R"({"name": "Piece", "components": [{"type": "SpriteRenderer", "sprite": "pictures/white",
                                    "color": "#ff0000", "dropShadow": true, "shadowColor": "#00ff00", "shadowOffset": [0.3, -0.3]}]})",
                                R"({"name": "Overlay", "rect": {}, "components": [{"type": "Canvas"},
                                    {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}],
                                    "children": [{"name": "Card", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                      "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 100]},
                                      "components": [{"type": "Image", "color": "#ffffff", "dropShadow": true,
                                                      "shadowColor": "#0000ff", "shadowOffset": [30, -30]}]}]})"}));
  world.LoadScene("Shadow");
  world.Step();
  Bitmap screen = Screen();
  // The sprite (world -0.5..0.5) over its shadow (-0.2..0.8 across, -0.8..0.2 up).
  EXPECT_EQ(At(screen, 680, 440), kRed) << "the sprite covers its shadow";
  // Pixel (710, 470) is world (0.7, -0.7), as rows count downwards: outside the sprite, which ends
  // at 0.5, but inside the shadow.
  EXPECT_EQ(At(screen, 710, 470), kGreen) << "the shadow beside it";
  // World (-0.7, 0.7), the mirrored point, lies outside both the sprite and the shadow.
  EXPECT_EQ(At(screen, 570, 330), kBlack) << "no shadow up and to the left";
  // The image (x 100..200, y 100..200 from the bottom) over its shadow (x 130..230, y 70..170).
  EXPECT_EQ(At(screen, 150, 800 - 150), kWhite);
  // Heights from the bottom are subtracted from 800 to get bitmap rows. At (215, 80) the point is
  // right of and below the card but within its shadow.
  EXPECT_EQ(At(screen, 215, 800 - 80), kBlue);
  // At x 115 the point is below the card and left of the shadow, which starts at 130, so the
  // shadow must have moved sideways as well as down.
  EXPECT_EQ(At(screen, 115, 800 - 80), kBlack);
}

}  // namespace
}  // namespace engine::test
