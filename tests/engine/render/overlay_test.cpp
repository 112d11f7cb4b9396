// Overlay passes (the interface layer's hook) and how draw lists reach the screen: order,
// clipping, batching, blend modes, removal, and no allocation in a steady frame.
#include <gtest/gtest.h>

#include <array>


#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/alloc/allocation_counter.h"
#include "tests/engine/render/render_test_util.h"


namespace engine::test {
namespace {

// Fills rectangles (surface pixels, top-left origin) with colours, optionally clipped.
class Painter : public OverlayPass {
 public:
  struct Box {
    Rect rect;
    Color color;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
  };
  explicit Painter(int order) : order_(order) {}
  int OverlayOrder() const override { return order_; }
  void DrawOverlay(DrawList& list, int w, int h) override {
    ++calls;
    lastW = w, lastH = h;
    if (onDraw) onDraw();
    if (clip) list.PushClip(*clip);
    for (const Box& b : boxes) {
      const Vector2 c[4] = {{b.rect.xMin(), b.rect.yMin()}, {b.rect.xMax(), b.rect.yMin()},
                            {b.rect.xMax(), b.rect.yMax()}, {b.rect.xMin(), b.rect.yMax()}};
      list.Quad(b.texture, c, {0, 0, 1, 1}, b.color, b.blend);
    }
    if (clip) list.PopClip();
  }
  std::vector<Box> boxes;
  std::optional<ClipRect> clip;
  std::function<void()> onDraw;
  int calls = 0, lastW = 0, lastH = 0;

 private:
  int order_;
};

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->orthographicSize = 4;
    cam->backgroundColor = Color::black();
  }
  TestWorld world{{.drawEveryFrame = true}};  // 1280 x 800; what each frame drew is looked at
};

TEST_F(Overlay, PassesDrawOverTheCamerasInTheirOrder) {
  auto white = std::make_shared<Texture>(SolidImage(4, 4, 255, 255, 255));
  auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(white, {0.5f, 0.5f}, 4);
  sr->color = {1, 0, 0, 1};  // world 1 x 1: screen 590..690 x 350..450

  Painter front(10), back(-5);
  front.boxes = {{{600, 360, 40, 40}, {0, 0, 1, 1}}};
  back.boxes = {{{600, 360, 80, 80}, {0, 1, 0, 1}}};
  Render().AddOverlayPass(&front);  // added first, drawn last
  Render().AddOverlayPass(&back);
  Render().AddOverlayPass(&front);  // twice: still one pass
  world.Step();
  Bitmap screen = Screen();
  EXPECT_EQ(At(screen, 620, 380), kBlue);
  EXPECT_EQ(At(screen, 660, 420), kGreen);
  EXPECT_EQ(At(screen, 595, 355), kRed);
  EXPECT_EQ(front.calls, 1);
  EXPECT_EQ(front.lastW, 1280);
  EXPECT_EQ(front.lastH, 800);

  Render().RemoveOverlayPass(&front);
  world.Step();
  EXPECT_EQ(At(Screen(), 620, 380), kGreen);
  EXPECT_EQ(front.calls, 1);
  Render().RemoveOverlayPass(&back);
}

TEST_F(Overlay, ClipRectanglesLimitDrawingToWholePixels) {
  Painter p(0);
  p.clip = ClipRect{100, 100, 50, 20};
  p.boxes = {{{0, 0, 1280, 800}, {1, 1, 1, 1}}};
  Render().AddOverlayPass(&p);
  world.Step();
  Bitmap screen = Screen();
  EXPECT_EQ(At(screen, 100, 100), kWhite);
  EXPECT_EQ(At(screen, 149, 119), kWhite);
  EXPECT_EQ(At(screen, 150, 110), kBlack);
  EXPECT_EQ(At(screen, 120, 120), kBlack);
  EXPECT_EQ(At(screen, 99, 110), kBlack);

  p.clip = ClipRect{10, 10, 0, 30};  // empty: nothing
  world.Step();
  EXPECT_EQ(At(Screen(), 100, 100), kBlack);

  // A quad cut by the clip keeps its picture where it is: the cut edges carry the uv of
  // that place (left half red, right half blue; the clip starts at 40% of the quad).
  Bitmap halves(64, 1);
  for (int x = 0; x < 64; ++x) {
    std::uint8_t* px = halves.Pixel(x, 0);
    px[x < 32 ? 0 : 2] = 255;
    px[3] = 255;
  }
  Texture redBlue(halves);
  redBlue.filterMode = FilterMode::Point;
  p.clip = ClipRect{80, 0, 100, 40};
  p.boxes = {{{0, 0, 200, 80}, Color::white(), &redBlue}};
  world.Step();
  screen = Screen();
  EXPECT_EQ(At(screen, 79, 20), kBlack);
  EXPECT_EQ(At(screen, 80, 20), kRed);
  EXPECT_EQ(At(screen, 90, 39), kRed);
  EXPECT_EQ(At(screen, 110, 20), kBlue);
  EXPECT_EQ(At(screen, 179, 20), kBlue);
  EXPECT_EQ(At(screen, 180, 20), kBlack);
  EXPECT_EQ(At(screen, 100, 40), kBlack);
  Render().RemoveOverlayPass(&p);
}

// Neighbouring quads (the slices of a 9-sliced image, tiles) share an edge at whatever
// fraction of a pixel the layout puts it; no row or column along it may stay undrawn.
TEST_F(Overlay, QuadsSharingAnEdgeAtAFractionLeaveNoGap) {
  Painter p(0);
  Render().AddOverlayPass(&p);
  for (float seam : {120.05f, 120.2f, 120.3f, 121.15f, 123.25f, 124.5f, 125.9f}) {
    for (int axis = 0; axis < 2; ++axis) {
      auto span = [axis](float a0, float a1) {  // from a0 to a1 along the axis, 100.4 .. 140.7 across
        return axis == 0 ? Rect{a0, 100.4f, a1 - a0, 40.3f} : Rect{100.4f, a0, 40.3f, a1 - a0};
      };
      p.boxes = {{span(100.3f, seam), Color::white()}, {span(seam, 150.7f), Color::white()}};
      world.Step();
      Bitmap screen = Screen();
      for (int k = 102; k < 149; ++k) {
        int x = axis == 0 ? k : 120, y = axis == 0 ? 120 : k;
        ASSERT_EQ(At(screen, x, y), kWhite) << "seam at " << seam << " along axis " << axis << ", pixel " << k;
      }
    }
  }
  Render().RemoveOverlayPass(&p);
}

// A large picture on a large triangle that is not half of an upright rectangle (a skewed or
// turned quad, or a rectangle cut by a clip's edge) still lands where its texture coordinates
// say: left half red, right half blue.
TEST_F(Overlay, LargeTexturedTrianglesDrawTheirPicture) {
  Bitmap halves(1440, 810);
  for (int y = 0; y < halves.height; ++y)
    for (int x = 0; x < halves.width; ++x) {
      std::uint8_t* px = halves.Pixel(x, y);
      px[x < 720 ? 0 : 2] = 255;
      px[3] = 255;
    }
  Texture picture(halves);
  picture.filterMode = FilterMode::Point;
  struct QuadPass : OverlayPass {
    std::array<Vector2, 4> corners;
    const Texture* texture = nullptr;
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(DrawList& list, int w, int h) override {
      list.PushClip({0, 0, w, h});
      list.Quad(texture, corners.data(), {0, 0, 1, 1}, Color::white());
      list.PopClip();
    }
  } pass;
  pass.texture = &picture;
  Render().AddOverlayPass(&pass);
  struct Case {
    const char* what;
    std::array<Vector2, 4> corners;
  };
  const Case cases[] = {{"skewed", {{{40, 20}, {1240, 60}, {1200, 780}, {20, 740}}}},
                        {"cut by the clip", {{{-100, -20}, {1380, -20}, {1380, 820}, {-100, 820}}}}};
  for (const Case& c : cases) {
    pass.corners = c.corners;
    world.Step();
    Bitmap screen = Screen();
    const char* what = c.what;
    EXPECT_EQ(At(screen, 300, 400), kRed) << what;
    EXPECT_EQ(At(screen, 100, 200), kRed) << what;
    EXPECT_EQ(At(screen, 980, 400), kBlue) << what;
    EXPECT_EQ(At(screen, 1150, 650), kBlue) << what;
  }
  Render().RemoveOverlayPass(&pass);
}

// A stretched opaque picture (a table top, a wall) is one upright rectangle of two triangles:
// the diagonal they share leaves no pixel undrawn, at any size or fraction of a pixel, also when
// the picture runs past the screen's edge and is clipped there.
TEST_F(Overlay, AStretchedPictureHasNoGapAlongItsDiagonal) {
  auto wood = std::make_shared<Texture>(SolidImage(1200, 350, 200, 140, 90));
  Painter p(0);
  Render().AddOverlayPass(&p);
  struct Case {
    Rect rect;
    bool clipped;
  };
  const Case cases[] = {{{-120.4f, 470.6f, 1264.7f, 368.9f}, false}, {{10.5f, 20.25f, 1237.75f, 761.5f}, false},
                        {{-183.3f, 430.2f, 1690.1f, 405.5f}, true},  {{-300.7f, 480.3f, 1900.2f, 420.4f}, true},
                        {{-11.1f, -40.9f, 1330.3f, 900.6f}, true}};
  for (const Case& c : cases) {
    p.boxes = {{c.rect, Color::white(), wood.get()}};
    if (c.clipped) p.clip = ClipRect{0, 0, 1280, 800};
    else p.clip.reset();
    world.Step();
    Bitmap screen = Screen();
    int gaps = 0;
    const int x0 = std::max(0, static_cast<int>(c.rect.xMin()) + 2), x1 = std::min(1279, static_cast<int>(c.rect.xMax()) - 2);
    const int y0 = std::max(0, static_cast<int>(c.rect.yMin()) + 2), y1 = std::min(799, static_cast<int>(c.rect.yMax()) - 2);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (At(screen, x, y) == kBlack) ++gaps;
    EXPECT_EQ(gaps, 0) << "rect at " << c.rect.xMin() << ", " << c.rect.yMin();
  }
  Render().RemoveOverlayPass(&p);
}

TEST_F(Overlay, ADestroyedPassRemovesItselfEvenWhileOthersDraw) {
  auto doomed = std::make_unique<Painter>(5);
  doomed->boxes = {{{0, 0, 10, 10}, {1, 0, 0, 1}}};
  Painter killer(0);
  killer.onDraw = [&] { doomed.reset(); };  // destroyed in the middle of the overlay turn
  Render().AddOverlayPass(doomed.get());
  Render().AddOverlayPass(&killer);
  world.Step();
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(At(Screen(), 5, 5), kBlack);
  killer.onDraw = nullptr;
  world.Step();
  EXPECT_EQ(killer.calls, 2);
  {
    Painter shortLived(1);
    Render().AddOverlayPass(&shortLived);
  }
  world.Step();  // would touch the freed pass (the sanitizer build catches it)
  EXPECT_EQ(killer.calls, 3);
  Render().RemoveOverlayPass(&killer);
}

TEST_F(Overlay, QuadsOfOneTextureAreOneDrawCall) {
  auto a = std::make_shared<Texture>(SolidImage(2, 2, 255, 255, 255));
  auto b = std::make_shared<Texture>(SolidImage(2, 2, 255, 255, 255));
  Painter p(0);
  for (int i = 0; i < 50; ++i) p.boxes.push_back({{i * 20.0f, 0, 10, 10}, Color::white(), a.get()});
  Render().AddOverlayPass(&p);
  world.Step();
  EXPECT_EQ(Render().lastFrame().drawCalls, 1);
  EXPECT_EQ(Render().lastFrame().triangles, 100);
  for (int i = 0; i < 50; ++i) p.boxes[static_cast<std::size_t>(i)].texture = i % 2 ? a.get() : b.get();
  world.Step();
  EXPECT_EQ(Render().lastFrame().drawCalls, 50);
  Render().RemoveOverlayPass(&p);
}

TEST_F(Overlay, BlendModesOnScreen) {
  Painter p(0);
  p.boxes = {{{0, 0, 100, 100}, {1, 0, 0, 1}, nullptr, BlendMode::None},
             {{0, 0, 50, 100}, {0, 0, 1, 0.5f}, nullptr, BlendMode::Alpha},
             {{50, 0, 50, 100}, {0, 1, 0, 1}, nullptr, BlendMode::Additive}};
  Render().AddOverlayPass(&p);
  world.Step();
  Bitmap screen = Screen();
  Rgb half = At(screen, 25, 50);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.b, 127, 2);
  EXPECT_EQ(At(screen, 75, 50), (Rgb{255, 255, 0}));
  Render().RemoveOverlayPass(&p);
}

TEST_F(Overlay, ASteadyFrameDrawsWithoutAllocating) {
  auto tex = std::make_shared<Texture>(SolidImage(8, 8, 255, 255, 255));
  auto sprite = Sprite::Create(tex, {0.5f, 0.5f}, 8);
  for (int i = 0; i < 200; ++i) {
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = i % 7;
    sr->transform()->SetPosition({(i % 20) * 0.5f - 5, (i / 20) * 0.5f - 2.5f, 0});
  }
  Painter p(0);
  p.boxes = {{{0, 0, 100, 100}, {0, 1, 0, 1}, tex.get()}, {{0, 0, 50, 50}, {1, 0, 0, 1}}};
  Render().AddOverlayPass(&p);
  world.Step();
  world.Step();
  ResetAllocationCount();
  SetAllocationCounting(true);
  Render().Draw();
  Render().EndOfFrame();
  SetAllocationCounting(false);
  EXPECT_EQ(AllocationCount(), 0);
  EXPECT_EQ(Render().lastFrame().renderersDrawn, 200);
  Render().RemoveOverlayPass(&p);
}

}  // namespace
}  // namespace engine::test
