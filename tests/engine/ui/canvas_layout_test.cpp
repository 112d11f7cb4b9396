// Canvas scaling and RectTransform placement under the 1920 x 1080 reference at two screens.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

struct ScreenSize {
  int w, h;
};

class CanvasLayout : public ::testing::TestWithParam<ScreenSize> {};

// Expected corners (bottom-left, top-right) in screen pixels, written in canvas units of a
// canvas that is cw x ch units big, then multiplied by the scale.
struct Case {
  const char* path;
  float x0, y0, x1, y1;  // canvas units, from the canvas's bottom-left corner
};

TEST_P(CanvasLayout, AnchorsAndPivotsPlaceRectanglesInScreenPixels) {
  const ScreenSize screen = GetParam();
  auto u = MakeUiWorld(screen.w, screen.h);
  const float s = ReferenceScale(static_cast<float>(screen.w), static_cast<float>(screen.h));
  const float cw = screen.w / s, ch = screen.h / s;  // the canvas in reference pixels

  std::string children =
      // Top-right corner, pivot at its own top-right, 20 left and 30 down.
      Obj("TopRight", RectJson(1, 1, 1, 1, 1, 1, -20, -30, 200, 100), "") + "," +
      // Stretched over the canvas with 50 / 25 units of margin on each side.
      Obj("Stretch", RectJson(0, 0, 1, 1, 0.5f, 0.5f, 0, 0, -100, -50), "") + "," +
      // Centred 400 x 400 panel with a child in its bottom-left corner.
      Obj("Panel", RectJson(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 400, 400), "",
          Obj("Corner", RectJson(0, 0, 0, 0, 0, 0, 10, 20, 50, 60), "")) + "," +
      // Bottom strip: anchored to the bottom edge across the width, pivot bottom-centre.
      Obj("Strip", RectJson(0, 0, 1, 0, 0.5f, 0, 0, 15, -40, 80), "");
  u->Load(Obj("Canvas", "{}", "{\"type\": \"Canvas\"}", children));

  auto* canvas = u->Get<Canvas>("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
  RectTransform* root = u->Rect("Canvas");
  EXPECT_NEAR(root->rect().width, cw, 1e-2f);
  EXPECT_NEAR(root->rect().height, ch, 1e-2f);

  const Case cases[] = {
      {"Canvas/TopRight", cw - 220, ch - 130, cw - 20, ch - 30},
      {"Canvas/Stretch", 50, 25, cw - 50, ch - 25},
      {"Canvas/Panel", cw / 2 - 200, ch / 2 - 200, cw / 2 + 200, ch / 2 + 200},
      {"Canvas/Panel/Corner", cw / 2 - 190, ch / 2 - 180, cw / 2 - 140, ch / 2 - 120},
      {"Canvas/Strip", 20, 15, cw - 20, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RectTransform* rt = u->Rect(c.path);
    ASSERT_NE(rt, nullptr);
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.x0 * s, 0.05f);
    EXPECT_NEAR(corners[0].y, c.y0 * s, 0.05f);
    EXPECT_NEAR(corners[2].x, c.x1 * s, 0.05f);
    EXPECT_NEAR(corners[2].y, c.y1 * s, 0.05f);
  }
  // position() is the pivot in screen pixels: comparable with touch positions.
  Vector3 p = u->Rect("Canvas/TopRight")->position();
  EXPECT_NEAR(p.x, (cw - 20) * s, 0.05f);
  EXPECT_NEAR(p.y, (ch - 30) * s, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayout, ::testing::Values(ScreenSize{1280, 800}, ScreenSize{2400, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(CanvasScaler, LogarithmicMatchBetweenWidthAndHeight) {
  struct Row {
    Vector2 screen;
    float match, expected;
  } rows[] = {
      {{1920, 1080}, 0.5f, 1.0f},      {{3840, 2160}, 0.5f, 2.0f},  {{2400, 1080}, 0.0f, 1.25f},
      {{2400, 1080}, 1.0f, 1.0f},      {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
      {{1280, 800}, 0.5f, std::sqrt((1280.0f / 1920) * (800.0f / 1080))},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(r.screen, {1920, 1080}, r.match), r.expected, 1e-5f)
        << r.screen.x << "x" << r.screen.y << " match " << r.match;
}

TEST(CanvasScaler, ScalerOnTheCanvasOverridesTheDefaultsAndFollowsTheScreen) {
  auto u = MakeUiWorld(2400, 1080);
  u->Load(Obj("Canvas", "{}",
              "{\"type\": \"Canvas\"}, {\"type\": \"CanvasScaler\", \"matchWidthOrHeight\": 0}",
              Obj("Box", RectJson(1, 1, 1, 1, 1, 1, 0, 0, 100, 100), "")));
  EXPECT_NEAR(u->Get<Canvas>("Canvas")->scaleFactor(), 1.25f, 1e-5f);
  EXPECT_NEAR(u->Rect("Canvas")->rect().width, 1920, 1e-2f);

  // A new screen size is picked up by the next frame.
  u->world().engine().SetScreenSize(1280, 720);
  u->Step();
  EXPECT_NEAR(u->Get<Canvas>("Canvas")->scaleFactor(), 1280.0f / 1920.0f, 1e-5f);
  Vector2 corners[4];
  u->Rect("Canvas/Box")->GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 1280, 0.05f);
  EXPECT_NEAR(corners[2].y, 720, 0.05f);
}

TEST(Canvas, RootIsFittedBeforeStartSoChildrenReadTheirSizes) {
  auto u = MakeUiWorld(1280, 800);
  u->Load(Obj("Canvas", "{}", "{\"type\": \"Canvas\"}", Obj("Full", "{\"stretch\": true}", "")), false);
  // No frame has run: Awake of the canvas already sized the root.
  EXPECT_NEAR(u->Rect("Canvas/Full")->rect().width * ReferenceScale(1280, 800), 1280, 0.05f);
}

}  // namespace
}  // namespace engine::test
