// What the interface draws, read back from the headless frame: fills from every origin in both
// directions, texture coordinates of linear and sliced images, masks, drawing order, canvas
// group opacity, raw images of render targets, text and the press reactions of buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/image/image.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// The canvas tests place boxes in these same screen pixels, and At uses kH to turn the y axis
// over.
constexpr int kW = 400, kH = 300;

// Channels run from 0 to 255 and are held as int; alpha is dropped.
struct Rgb {
  int r, g, b;
};

// Load builds a world and draws it once; a test then changes components and calls Frame before
// reading again, because At, IsWhite and IsBlack look at the last frame copied into the bitmap.
// Pointers taken from the world with Get are borrowed and belong to the world held by u.
class Pixels : public ::testing::Test {
 protected:
  void Load(const std::string& children) {
    u = MakeUiWorld(kW, kH, true);
    u->Load(PixelCanvas("Canvas", children), false);
    Frame();
  }
  // Returns void because ASSERT_TRUE can only be used in a function that does. A fatal failure
  // ends this function, not the test that called it.
  void Frame() {
    u->Step();
    ASSERT_TRUE(RenderSystem::Current()->ReadPixels(frame));
  }
  // The pixel under a point in screen pixels with a bottom-left origin.
  Rgb At(float x, float y) const {
    // Rows count down from the top, so y = 50.5 gives row 249 and a whole y = 50 gives row 250,
    // the pixel just below that height. y must therefore be above 0 and at most 300, while x runs
    // from 0 to just under 400. Loops that visit each pixel add 0.5 to both to hit its centre.
    int col = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(kH - y));
    const std::uint8_t* p = frame.Pixel(col, row);
    return {p[0], p[1], p[2]};
  }
  // The margin of 15 allows for rounding and blending. A mid grey is neither white nor black, so
  // failing this check does not prove that a pixel is empty.
  bool IsWhite(float x, float y) const {
    Rgb c = At(x, y);
    return c.r > 240 && c.g > 240 && c.b > 240;
  }
  bool IsBlack(float x, float y) const {
    Rgb c = At(x, y);
    return c.r < 15 && c.g < 15 && c.b < 15;
  }
  // Paints one colour per column, or one per row with row 0 at the top of the picture, so colours
  // needs at least w or h entries. Point filtering keeps the bands sharp when a texture a few
  // pixels wide is stretched over hundreds.
  static std::shared_ptr<Sprite> StripeSprite(int w, int h, const std::vector<Color>& colours, bool columns) {
    auto t = std::make_shared<Texture>(w, h);
    t->filterMode = FilterMode::Point;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, colours[static_cast<std::size_t>(columns ? x : y)]);
    return Sprite::Create(t);
  }
  std::unique_ptr<UiWorld> u;
  Bitmap frame;
};

TEST_F(Pixels, RadialFillFromEveryOriginInBothDirections) {
  Load(Obj("Dial", Box(100, 50, 200, 200), R"({"type": "Image", "imageType": "Filled", "fillMethod": "Radial360"})"));
  auto* image = u->Get<Image>("Canvas/Dial");
  ASSERT_NE(image, nullptr);
  static const float start[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  // Samples lie on a circle of radius 70 around the dial's centre (200, 150), well inside the half
  // side of 100, so a black sample means an unfilled sector and not a miss.
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false})
      for (float amount : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(Cat("origin ", std::to_string(origin), clockwise ? " clockwise " : " counter-clockwise ",
                         std::to_string(amount)));
        image->fillOrigin = origin;
        image->fillClockwise = clockwise;
        image->fillAmount = amount;
        Frame();
        for (int deg = 5; deg < 360; deg += 10) {
          // deg counts counter-clockwise from the origin, so a clockwise fill reaches that point
          // after 360 - deg. From the bottom, clockwise at 0.25, deg 285 is swept at 75 and so
          // filled; it lies at about (132, 132), in the lower left quarter.
          float swept = clockwise ? 360.0f - static_cast<float>(deg) : static_cast<float>(deg);
          // Skips samples next to the moving edge, where pixel rounding could decide the colour; 6
          // degrees at this radius are about 7 pixels.
          if (std::fabs(swept - amount * 360) < 6) continue;
          float a = (start[origin] + static_cast<float>(deg)) * kDeg2Rad;
          float x = 200 + 70 * std::cos(a), y = 150 + 70 * std::sin(a);
          bool filled = swept < amount * 360;
          EXPECT_EQ(IsWhite(x, y), filled) << deg << " degrees counter-clockwise from the origin";
          // Not white is too weak here: a faint leftover of the image would pass, so the pixel has
          // to be black.
          if (!filled) {
            EXPECT_TRUE(IsBlack(x, y)) << deg;
          }
        }
        EXPECT_TRUE(IsBlack(50, 150)) << "nothing outside the image";
      }
}

TEST_F(Pixels, LinearFillsCutThePictureInsteadOfSquashingIt) {
  Load(Obj("Bar", Box(0, 0, 400, 100), R"({"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5})"));
  auto* image = u->Get<Image>("Canvas/Bar");
  // Four columns: red, green, blue, white; each a quarter of the bar.
  image->sprite = StripeSprite(4, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}, true);
  Frame();
  // Each stripe is 100 pixels wide and half the bar keeps x 0..200, so red and green stay where
  // they were. A squashed picture would fit all four stripes into that space at 50 pixels each.
  EXPECT_GT(At(50, 50).r, 240);
  EXPECT_GT(At(150, 50).g, 240);
  EXPECT_TRUE(IsBlack(250, 50));
  EXPECT_TRUE(IsBlack(350, 50));
  image->fillOrigin = 1;  // from the right
  Frame();
  EXPECT_TRUE(IsBlack(50, 50));
  EXPECT_GT(At(250, 50).b, 240);
  EXPECT_TRUE(IsWhite(350, 50));

  // Vertical: rows red (top), green, blue, white (bottom); from the bottom a quarter shows white.
  auto* t = u->Rect("Canvas/Bar");
  // The bar is now 400 high in stripes of 100: white at -100..0, blue at 0..100, green at 100..200
  // and red at 200..300.
  t->sizeDelta = {100, 400};
  t->anchoredPosition = {0, -100};  // y from -100 to 300
  image->fillMethod = FillMethod::Vertical;
  image->fillOrigin = 0;
  image->fillAmount = 0.25f;
  image->sprite = StripeSprite(1, 4, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}, false);
  Frame();
  EXPECT_TRUE(IsBlack(50, 10)) << "the bottom quarter spans -100 .. 0, below the screen";
  // Half of 400 from the bottom reaches y = 100, which brings the blue stripe into view and leaves
  // y = 150 empty.
  image->fillAmount = 0.5f;
  Frame();
  EXPECT_GT(At(50, 50).b, 240);
  EXPECT_TRUE(IsBlack(50, 150));
  image->fillOrigin = 1;  // from the top: red then green
  Frame();
  EXPECT_GT(At(50, 250).r, 240);
  EXPECT_GT(At(50, 150).g, 240);
  EXPECT_TRUE(IsBlack(50, 50));
}

TEST_F(Pixels, SlicedImageKeepsItsCornersWhileTheMiddleStretches) {
  Load(Obj("Panel", Box(0, 0, 200, 100), R"({"type": "Image", "imageType": "Sliced"})"));
  // 30 x 30: 10-pixel corners red, edges green, centre blue.
  auto t = std::make_shared<Texture>(30, 30);
  t->filterMode = FilterMode::Point;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // Counts on how many axes the pixel lies in the border: 2 is a corner, 1 an edge, 0 the
      // centre. Pixel (5, 15) gives 1 and turns green.
      int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
      t->SetPixel(x, y, edges == 2 ? Color{1, 0, 0} : edges == 1 ? Color{0, 1, 0} : Color{0, 0, 1});
    }
  auto sprite = Sprite::Create(t);
  sprite->border = {10, 10, 10, 10};
  auto* image = u->Get<Image>("Canvas/Panel");
  image->sprite = sprite;
  Frame();
  EXPECT_GT(At(5, 5).r, 240);
  EXPECT_GT(At(15, 5).g, 240) << "just past the corner: the bottom edge";
  EXPECT_GT(At(195, 95).r, 240);
  EXPECT_GT(At(100, 50).b, 240);
  // Simple stretches 30 pixels over 200 x 100, so the red corner grows to about 67 x 33 and (15,
  // 5) now falls inside it.
  image->type = ImageType::Simple;
  Frame();
  EXPECT_GT(At(15, 5).r, 240) << "stretched whole, the corner covers more";
}

TEST_F(Pixels, MasksClipChildrenAndLaterSiblingsDrawOnTop) {
  Load(Obj("View", Box(100, 100, 100, 100), R"({"type": "RectMask2D"})",
           Obj("Big", Box(-100, -100, 400, 400), R"({"type": "Image", "color": [1, 0, 0, 1]})")) + "," +
       Obj("A", Box(250, 0, 100, 100), R"({"type": "Image", "color": [1, 0, 0, 1]})") + "," +
       Obj("B", Box(300, 50, 100, 100), R"({"type": "Image", "color": [0, 1, 0, 1]})"));
  // Big covers the whole screen from 0, 0 to 400 x 300 and beyond, so each black sample here is
  // the mask's work. The pair at x 99 and 101 pins the clip edge to 100.
  EXPECT_GT(At(150, 150).r, 240);
  EXPECT_TRUE(IsBlack(50, 150));
  EXPECT_TRUE(IsBlack(150, 250));
  EXPECT_TRUE(IsBlack(99, 150));
  EXPECT_GT(At(101, 150).r, 240);
  // Overlap of A and B: B is later.
  EXPECT_GT(At(325, 75).g, 240);
  EXPECT_LT(At(325, 75).r, 15);
  // Sibling order alone decides who is on top: A and B share x 300..350, y 50..100, and the sample
  // at (325, 75) changes colour with no move or resize.
  u->Find("Canvas/A")->transform()->SetAsLastSibling();
  Frame();
  EXPECT_GT(At(325, 75).r, 240);
}

TEST_F(Pixels, CanvasGroupAlphaMultipliesDownTheTree) {
  Load(Obj("Group", Box(0, 0, 400, 300), R"({"type": "CanvasGroup", "alpha": 0.5})",
           Obj("Half", Box(0, 0, 100, 100), R"({"type": "Image"})") + "," +
               Obj("Inner", Box(200, 0, 100, 100), R"({"type": "CanvasGroup", "alpha": 0.5})",
                   Obj("Quarter", Box(0, 0, 100, 100), R"({"type": "Image"})")) + "," +
               Obj("Own", Box(200, 150, 100, 100), R"({"type": "CanvasGroup", "alpha": 1, "ignoreParentGroups": true})",
                   Obj("Full", Box(0, 0, 100, 100), R"({"type": "Image"})"))));
  // White over black shows opacity directly: 0.5 * 255 is about 128, and 0.5 * 0.5 * 255 about 64.
  // The group that ignores its parents stays at full white, even when the outer alpha drops to 0.
  EXPECT_NEAR(At(50, 50).g, 128, 3);
  EXPECT_NEAR(At(250, 50).g, 64, 3);
  EXPECT_GT(At(250, 200).g, 250);
  u->Get<CanvasGroup>("Canvas/Group")->alpha = 0;
  Frame();
  EXPECT_TRUE(IsBlack(50, 50));
  EXPECT_TRUE(IsWhite(250, 200));
}

TEST_F(Pixels, RawImageShowsARenderTargetAsItChanges) {
  Load(Obj("Pad", Box(0, 0, 200, 200), R"({"type": "RawImage"})"));
  auto target = std::make_shared<RenderTexture>(4, 4);
  target->Clear({1, 0, 0, 1});
  u->Get<RawImage>("Canvas/Pad")->texture = target;
  Frame();
  EXPECT_GT(At(100, 100).r, 240);
  // The texture is not assigned again, so the image must show the target's present contents and
  // not a copy taken at the first draw.
  target->Clear({0, 1, 0, 1});
  Frame();
  EXPECT_GT(At(100, 100).g, 240);
  EXPECT_LT(At(100, 100).r, 15);
  // uvRect picks a part: the left half, which is painted blue.
  target->Stamp(nullptr, Rect{0, 0, 2, 4}, {0, 0, 1, 1}, BlendMode::None);
  // The left half is stretched over the whole pad, so x = 150, which would otherwise show the
  // green right half, turns blue.
  u->Get<RawImage>("Canvas/Pad")->uvRect = {0, 0, 0.5f, 1};
  Frame();
  EXPECT_GT(At(150, 100).b, 240);
}

TEST_F(Pixels, TextIsDrawnInItsRectAndRasterisedOnlyWhenItChanges) {
  Load(Obj("Label", Box(50, 100, 300, 100),
           R"({"type": "Text", "text": "Hello 你好", "fontSize": 60, "alignment": "MiddleCenter"})"));
  auto* text = u->Get<Text>("Canvas/Label");
  ASSERT_NE(text, nullptr);
  // The interface started the font library itself (and shuts it down with the engine).
  if (!FontLibrary::IsInitialised()) GTEST_SKIP() << "no fonts on this machine";
  int lit = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Splits bright pixels into those inside the label's rectangle and those outside. One stray
      // bright pixel outside fails the test; the threshold of 128 leaves out the faint rims of the
      // glyphs.
      bool inRect = x >= 50 && x < 350 && y >= 100 && y < 200;
      if (At(x + 0.5f, y + 0.5f).r > 128) (inRect ? lit : outside) += 1;
    }
  EXPECT_GT(lit, 300) << "the glyphs cover a good part of the label";
  EXPECT_EQ(outside, 0);
  EXPECT_GT(text->preferredSize().x, 100);
  EXPECT_LT(text->preferredSize().x, 300);
  EXPECT_EQ(text->rasterCount(), 1u);

  // Neither a new colour nor a repeated frame may raise the count from the one raster made during
  // Load; a new string must raise it to 2.
  text->color = {1, 0, 0, 1};
  Frame();
  Frame();
  EXPECT_EQ(text->rasterCount(), 1u) << "a colour is a tint of the cached picture";
  text->text = "Bye";
  Frame();
  EXPECT_EQ(text->rasterCount(), 2u);
}

TEST_F(Pixels, TextAlignmentPlacesTheBlockAgainstTheRectsEdgesAndOutlinesSurroundIt) {
  Load(Obj("Label", Box(50, 50, 300, 200), R"({"type": "Text", "text": "Ab", "fontSize": 50})"));
  auto* text = u->Get<Text>("Canvas/Label");
  if (!FontLibrary::IsInitialised()) GTEST_SKIP() << "no fonts on this machine";
  struct Row {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which rect edges the ink must lie close to
  } rows[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::MiddleCenter, false, false, false, false},
      {TextAnchor::LowerRight, false, true, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.anchor));
    text->alignment = r.anchor;
    Frame();
    // The bounds start inside out, so the first lit pixel sets all four. If nothing is lit, x1
    // stays at -1, which the assertion after the loop catches before the bounds are used.
    int x0 = kW, x1 = -1, y0 = kH, y1 = -1;  // ink bounds, bottom-left origin
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(x + 0.5f, y + 0.5f).r > 128) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0) << "nothing drawn";
    EXPECT_GE(x0, 50);
    EXPECT_LT(x1, 350);
    EXPECT_GE(y0, 50);
    EXPECT_LT(y1, 250);
    // Comparing with the flag tests both ways: ink must be within 12 pixels of a marked edge and
    // at least 12 away from an unmarked one. The rectangle spans 50..350, so 349 is its last
    // column, and 249 its last row.
    EXPECT_EQ(x0 - 50 < 12, r.left) << x0;
    EXPECT_EQ(349 - x1 < 12, r.right) << x1;
    // The line's box includes the font's ascent and descent: ink sits a little inside it.
    EXPECT_EQ(249 - y1 < 30, r.top) << y1;
    EXPECT_EQ(y0 - 50 < 30, r.bottom) << y0;
    if (r.anchor == TextAnchor::MiddleCenter) {
      EXPECT_NEAR((x0 + x1) / 2.0f, 200, 6);
      // The vertical tolerance is wider because "Ab" has no descender, so its ink is not centred
      // in the line's box.
      EXPECT_NEAR((y0 + y1) / 2.0f, 150, 12);
    }
  }
  // A red outline appears around the white letters.
  text->outlineWidth = 3;
  text->outlineColor = {1, 0, 0, 1};
  Frame();
  int red = 0, white = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgb c = At(x + 0.5f, y + 0.5f);
      // Each condition adds 0 or 1. Blended pixels between letter and outline, with green from 60
      // to 200, count as neither colour.
      red += c.r > 200 && c.g < 60;
      white += c.r > 200 && c.g > 200;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 100);
}

TEST_F(Pixels, ButtonsReactVisiblyToAPress) {
  Load(Obj("Tint", Box(50, 50, 100, 100), R"({"type": "Image"}, {"type": "Button"})") + "," +
       Obj("Bounce", Box(250, 50, 100, 100), R"({"type": "Image"}, {"type": "Button", "transition": "Scale"})"));
  EXPECT_TRUE(IsWhite(100, 100));
  u->FingerDown(0, {100, 100});
  // Lets time pass so that the tint has settled before the frame is read; 0.78 * 255 is about 199.
  u->world().Advance(0.2);
  Frame();
  EXPECT_NEAR(At(100, 100).g, 198, 3) << "pressed tint 0.78";
  u->FingerUp(0);
  u->world().Advance(0.2);
  Frame();
  EXPECT_TRUE(IsWhite(100, 100));

  auto* bounce = u->Get<Button>("Canvas/Bounce");
  u->FingerDown(1, {300, 100});
  u->world().Advance(0.3);
  EXPECT_NEAR(bounce->visualScale(), 0.9f, 0.01f);
  Frame();
  // At scale 0.9 the 100-pixel button is 90 wide around x = 300, so its left edge moves from 250
  // to 255; the samples lie 2 pixels to either side.
  EXPECT_TRUE(IsBlack(253, 100)) << "shrunk by 5 pixels each side";
  EXPECT_TRUE(IsWhite(257, 100));
  u->FingerUp(1);
  // The overshoot lasts a moment, so the largest scale is gathered step by step; reading just the
  // end would find the button back at 1.
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    u->Step();
    highest = std::max(highest, bounce->visualScale());
  }
  EXPECT_GT(highest, 1.0f) << "it springs back past its size";
  EXPECT_NEAR(bounce->visualScale(), 1.0f, 0.01f);
  Frame();
  EXPECT_TRUE(IsWhite(251, 100));
}

TEST_F(Pixels, ADisabledSpringButtonLooksDisabledAndComesBackWhenEnabled) {
  Load(Obj("Bounce", Box(50, 50, 100, 100), R"({"type": "Image"}, {"type": "Button", "transition": "Scale"})"));
  auto* bounce = u->Get<Button>("Canvas/Bounce");
  EXPECT_TRUE(IsWhite(100, 100));
  bounce->interactable = false;
  // The colour needs time to settle. 0.78 * 0.5 * 255 is about 99, so a button with the Scale
  // transition must also take on the disabled colour.
  u->world().Advance(0.3);
  Frame();
  // The disabled colour (0.78 grey at half opacity) over the black background.
  EXPECT_NEAR(At(100, 100).g, 99, 4);
  bounce->interactable = true;
  u->world().Advance(0.3);
  Frame();
  EXPECT_TRUE(IsWhite(100, 100));
}

// Draws a red texture in the top-left corner of the screen every frame.
class CornerGui : public GuiBehaviour {
 public:
  // The component shares ownership, which keeps the texture alive for the raw pointer that OnGUI
  // passes on. The test sets it before the first frame that draws this component.
  std::shared_ptr<Texture> red;
  void OnGUI() override { Gui::DrawTexture({0, 0, 50, 40}, red.get()); }
};

TEST_F(Pixels, TheGuiLayerIsDrawnOverEveryCanvas) {
  Load(Obj("Cover", "{\"stretch\": true}", R"({"type": "Image", "color": [0, 0, 1, 1]})"));
  auto* gui = GameObject::Create("Keys")->AddComponent<CornerGui>();
  gui->red = std::make_shared<Texture>(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) gui->red->SetPixel(x, y, {1, 0, 0, 1});
  Frame();
  // GUI y = 20 lies in the 50 x 40 texture at the top. Had y run upwards, the red would be at (25,
  // 20), where the blue cover is expected.
  EXPECT_GT(At(25, kH - 20).r, 240) << "GUI y runs down from the top";
  EXPECT_LT(At(25, kH - 20).b, 15);
  EXPECT_GT(At(25, 20).b, 240) << "the canvas shows elsewhere";
  EXPECT_GT(At(75, kH - 20).b, 240);
}

TEST_F(Pixels, AWorldSpaceCanvasIsSeenThroughItsCameraClippedToItsRectangle) {
  // The camera shows the right half of the screen (x 200..400), 4 world units high: 75 px a unit.
  u = MakeUiWorld(kW, kH, true);
  // Loads its own scene instead of calling the fixture's Load, since the canvas must be in world
  // space and tied to a camera. The view's centre falls on (300, 150), so the 2 x 2 card covers x
  // 225..375 and y 75..225.
  u->Load(Cat(R"({"name": "View", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera",
      "orthographicSize": 2, "backgroundColor": [0, 0, 0, 1], "rect": [0.5, 0, 0.5, 1]}]},)",
              R"({"name": "World", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Canvas",
      "renderMode": "WorldSpace", "worldCamera": "View"}], "children": [)",
              Obj("Card", RectJson(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 2, 2), R"({"type": "Image"})"), "]}"),
          false);
  Frame();
  EXPECT_TRUE(IsWhite(300, 150));
  EXPECT_TRUE(IsWhite(230, 80));
  EXPECT_FALSE(IsWhite(220, 150)) << "2 units wide: x 225..375";
  EXPECT_FALSE(IsWhite(300, 230));

  Camera* view = u->Get<Camera>("View");
  view->orthographicSize = 1;  // zoomed in twice: the card now spans x 150..450, clipped at 200
  Frame();
  EXPECT_TRUE(IsWhite(205, 150));
  // The card itself reaches left to x = 150, so without the clip this pixel would be white.
  EXPECT_FALSE(IsWhite(195, 150)) << "clipped to the camera's rectangle";

  // One unit is now 150 pixels, so the card spans x 0..300 and its visible part is 200..300.
  view->transform()->SetPosition({1, 0, -10});  // panned right: the card moves left by 150 px
  Frame();
  EXPECT_TRUE(IsWhite(250, 150));
  EXPECT_FALSE(IsWhite(320, 150));
}

}  // namespace
}  // namespace engine::test
