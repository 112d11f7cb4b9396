// Orthographic cameras: conversions between world, viewport and screen, several cameras with
// their own size, position, rectangle and layers, and the main-camera lookup.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

// Two kinds of check share these tests. The first converts points directly through a Camera and
// needs no drawn frame: CameraConversions runs one body over a table of ViewCase values, comparing
// against positions worked out by hand from size, rectangle and rotation. The second writes
// pictures and a scene, loads it, steps the world once so a frame is drawn, then reads pixels from
// the resulting bitmap. Screen points count y up from the bottom while bitmap rows count down from
// the top, so the pixel checks flip y. The lookup tests change tags and enabled states and query
// again after each change.
struct ViewCase {
  int screenW, screenH;
  Vector2 position;
  float rotation;
  float size;
  Rect rect;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter when a
// case fails, so it must stay in the namespace of ViewCase. The rectangle is not printed.
void PrintTo(const ViewCase& c, std::ostream* os) {
  *os << c.screenW << "x" << c.screenH << " at (" << c.position.x << ", " << c.position.y << ") turned " << c.rotation
      << " size " << c.size;
}

class CameraConversions : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraConversions, ScreenAndWorldPointsRoundTrip) {
  const ViewCase& c = GetParam();
  TestWorld world({.screenWidth = c.screenW, .screenHeight = c.screenH});
  GameObject* go = GameObject::Create("Cam");
  // With the camera at z = -10, a point on the z = 0 plane is 10 in front of it, which is the z
  // expected from the conversion below.
  go->transform()->SetPosition({c.position.x, c.position.y, -10});
  go->transform()->SetRotation(c.rotation);
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographicSize = c.size;
  cam->rect = c.rect;

  // The rectangle is given in fractions of the screen. For the 800 x 1280 case, {0.5, 0.25, 0.5,
  // 0.5} becomes 400, 320, 400, 640 in pixels, an aspect of 0.625.
  const Rect px = cam->pixelRect();
  EXPECT_FLOAT_EQ(px.x, c.rect.x * c.screenW);
  EXPECT_FLOAT_EQ(px.height, c.rect.height * c.screenH);
  EXPECT_FLOAT_EQ(cam->aspect(), px.width / px.height);

  // The camera's position is the centre of its rectangle; half the height is `size` above.
  Vector3 centre = cam->WorldToScreenPoint({c.position.x, c.position.y, 0});
  EXPECT_NEAR(centre.x, px.x + px.width / 2, 1e-3);
  EXPECT_NEAR(centre.y, px.y + px.height / 2, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4) << "distance in front of the camera";
  // Rotation is in degrees, counter-clockwise, so the camera's up direction is (-sin, cos). At 90
  // degrees, position (1, 1) and size 3, the top centre lies at world (-2, 1), to the left of the
  // camera, and must still land on the top edge of the rectangle.
  float up = c.rotation * kDeg2Rad;
  Vector2 topCentreWorld = c.position + Vector2{-std::sin(up), std::cos(up)} * c.size;
  Vector3 top = cam->WorldToScreenPoint(topCentreWorld);
  EXPECT_NEAR(top.x, px.x + px.width / 2, 1e-2);
  EXPECT_NEAR(top.y, px.y + px.height, 1e-2);

  // Some of these points lie outside a camera's own rectangle, so the conversions must extrapolate
  // and not clamp: screen x = 0 with a rectangle starting at 400 and 400 wide is viewport x = -1.
  // The z values are distances from the camera: 10 gives world z = 0, 4 gives -6, and 0 gives the
  // camera's own plane.
  for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{17.5f, 3, 10}, Vector3{c.screenW * 0.9f, c.screenH * 0.4f, 4},
                         Vector3{static_cast<float>(c.screenW), static_cast<float>(c.screenH), 0}}) {
    Vector3 w = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(w.z, -10 + screen.z, 1e-4);
    Vector3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, screen.x, 1e-2);
    EXPECT_NEAR(back.y, screen.y, 1e-2);
    Vector3 vp = cam->WorldToViewportPoint(w);
    EXPECT_NEAR(vp.x, (screen.x - px.x) / px.width, 1e-4);
    Vector3 w2 = cam->ViewportToWorldPoint(vp);
    EXPECT_NEAR(w2.x, w.x, 1e-3);
    EXPECT_NEAR(w2.y, w.y, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraConversions,
                         ::testing::Values(ViewCase{1280, 800, {0, 0}, 0, 4, {0, 0, 1, 1}},
                                           ViewCase{1920, 1080, {3.5f, -2}, 0, 5.4f, {0, 0, 1, 1}},
                                           ViewCase{800, 1280, {-10, 7}, 0, 2, {0.5f, 0.25f, 0.5f, 0.5f}},
                                           ViewCase{1024, 768, {1, 1}, 90, 3, {0, 0, 1, 1}},
                                           ViewCase{640, 480, {0, 0}, 30, 10, {0.1f, 0.1f, 0.3f, 0.8f}}));

TEST(CameraConversion, FollowsTheScreenSize) {
  TestWorld world;
  Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->orthographicSize = 4;
  // Size 4 shows 8 units over 800 pixels, so 100 pixels per unit; the right edge is 640 pixels
  // from the centre, hence 6.4.
  EXPECT_NEAR(cam->ScreenToWorldPoint({1280, 400, 0}).x, 6.4, 1e-4);
  world.engine().SetScreenSize(600, 800);
  EXPECT_EQ(cam->pixelWidth(), 600);
  EXPECT_NEAR(cam->aspect(), 0.75, 1e-6);
  // The height is unchanged, so the scale stays at 100 pixels per unit and only the visible width
  // shrinks: 300 pixels from the centre is 3 units.
  EXPECT_NEAR(cam->ScreenToWorldPoint({600, 400, 0}).x, 3, 1e-4);
}

class TwoCameras : public ::testing::Test {
 protected:
  void SetUp() override {
    world.WriteContent("pictures/red.svg", SolidSvg(100, 100, "#ff0000"));
    world.WriteContent("pictures/green.svg", SolidSvg(100, 100, "#00ff00"));
    world.WriteContent("pictures/blue.svg", SolidSvg(100, 100, "#0000ff"));
  }
  TestWorld world;  // 1280 x 800
};

TEST_F(TwoCameras, EachShowsItsPartOfTheWorldInItsRectangle) {
  // Main: whole screen, size 4 (100 px per unit). Inset: top-right quarter, size 2 (also
  // 100 px per unit in its 400-pixel height), looking at x = 10, with a grey background.
  world.WriteContent(
      "scenes/Two.json",
      SceneText({CameraObject("Main Camera", 0, 0, 4),
                 CameraObject("Inset", 10, 0, 2, R"(, "depth": 1, "rect": [0.5, 0.5, 0.5, 0.5], "backgroundColor": "#808080")",
                              "Untagged"),
                 R"({"name": "Near", "transform": {"position": [-2, -1, 0]},
                     "components": [{"type": "SpriteRenderer", "sprite": "pictures/green"}]})",
                 R"({"name": "Far", "transform": {"position": [10, 0, 0], "scale": [0.5, 0.5, 1]},
                     "components": [{"type": "SpriteRenderer", "sprite": "pictures/red"}]})"}));
  world.LoadScene("Two");
  world.Step();
  Bitmap screen = Screen();
  Camera* inset = world.Find("Inset")->GetComponent<Camera>();
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject()->name(), "Main Camera");

  // The inset covers x 640 to 1280 and y 400 to 800, so its centre, which shows world x = 10, is
  // (960, 600).
  Vector3 far = inset->WorldToScreenPoint({10, 0, 0});
  EXPECT_NEAR(far.x, 960, 1e-3);
  EXPECT_NEAR(far.y, 600, 1e-3);
  EXPECT_EQ(At(screen, 960, 800 - 600), kRed);
  // Scaled by 0.5, the sprite reaches 25 pixels to either side of its centre: 20 is inside, 30 is
  // outside.
  EXPECT_EQ(At(screen, 960 + 20, 200), kRed) << "half a unit wide: 50 pixels";
  EXPECT_EQ(At(screen, 960 + 30, 200), (Rgb{128, 128, 128})) << "inset background beside it";

  Vector3 near = main->WorldToScreenPoint({-2, -1, 0});
  EXPECT_NEAR(near.x, 440, 1e-3);
  EXPECT_NEAR(near.y, 300, 1e-3);
  // Screen y = 300 is bitmap row 800 - 300 = 500. The sprite is one unit wide, so it ends 50
  // pixels from its centre, between the 45 and 55 tested next.
  EXPECT_EQ(At(screen, 440, 500), kGreen);
  EXPECT_EQ(At(screen, 440 + 45, 500), kGreen);
  EXPECT_EQ(At(screen, 440 + 55, 500), kBlack);
  EXPECT_EQ(At(screen, 700, 100), (Rgb{128, 128, 128})) << "the inset covers the top-right quarter";
  EXPECT_EQ(At(screen, 600, 100), kBlack);
}

// The mask 256 is 1 << 8, the bit of layer 8, and -257 is its bitwise complement, so between them
// the two cameras cover every layer without drawing one twice.
TEST_F(TwoCameras, ALayerCameraDrawsOverTheMainOneWithoutClearing) {
  // The main camera skips layer 8; the drawing camera draws only layer 8, after it (depth 1),
  // keeping what the main camera drew, so its sprite is on top despite a lower order.
  world.WriteContent(
      "scenes/Layers.json",
      SceneText({CameraObject("Main Camera", 0, 0, 4, R"(, "cullingMask": -257)"),
                 CameraObject("Drawing Camera", 0, 0, 4, R"(, "cullingMask": 256, "depth": 1, "clearFlags": "DepthOnly")",
                              "Untagged"),
                 R"({"name": "Board", "components": [{"type": "SpriteRenderer", "sprite": "pictures/red", "sortingOrder": 5}]})",
                 R"({"name": "Ink", "layer": 8, "transform": {"position": [0.5, 0, 0]},
                     "components": [{"type": "SpriteRenderer", "sprite": "pictures/blue", "sortingOrder": -5}]})"}));
  world.LoadScene("Layers");
  world.Step();
  Bitmap screen = Screen();
  // Board spans x 590 to 690 and Ink, half a unit to the right, 640 to 740. So 615 is Board alone,
  // 665 is the overlap and 715 is Ink alone. Blue in the overlap shows that camera depth outranks
  // sortingOrder, here -5 against 5.
  EXPECT_EQ(At(screen, 615, 400), kRed);
  EXPECT_EQ(At(screen, 665, 400), kBlue);
  EXPECT_EQ(At(screen, 715, 400), kBlue);

  // Without the drawing camera the layer is not drawn at all.
  world.Find("Drawing Camera")->SetActive(false);
  world.Step();
  screen = Screen();
  EXPECT_EQ(At(screen, 665, 400), kRed);
  EXPECT_EQ(At(screen, 715, 400), kBlack);
}

TEST(CameraLookup, MainIsTheFirstEnabledTaggedCamera) {
  TestWorld world;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* a = GameObject::Create("A");
  Camera* ca = a->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr) << "untagged";
  // The tag is set after the camera was added, while B below is tagged first; the lookup has to
  // work for both orders.
  a->SetTag("MainCamera");
  GameObject* b = GameObject::Create("B");
  b->SetTag("MainCamera");
  Camera* cb = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), ca);
  ca->SetEnabled(false);
  EXPECT_EQ(Camera::main(), cb);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{cb}));
  ca->SetEnabled(true);
  // Enabling A's camera again puts it back ahead of B's, so the list does not follow the order in
  // which cameras were last enabled.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ca, cb}));
  // Both camera components are still enabled here; deactivating their objects is enough to take
  // them out of both lookups.
  b->SetActive(false);
  a->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

TEST(CameraLookup, NoCameraClearsToBlack) {
  TestWorld world;
  world.WriteContent("pictures/red.svg", SolidSvg(100, 100, "#ff0000"));
  world.WriteContent("scenes/None.json",
                     SceneText({R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "pictures/red"}]})"}));
  world.LoadScene("None");
  world.Step();
  Bitmap screen = Screen();
  // The sprite sits at the origin, where a default centred view would show it at this pixel, so
  // black here means nothing was drawn without a camera.
  EXPECT_EQ(At(screen, 640, 400), kBlack);
  EXPECT_EQ(At(screen, 0, 0), kBlack);
}

}  // namespace
}  // namespace engine::test
