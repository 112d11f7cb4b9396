// A frame is rasterised only when it differs from what the screen shows: a still screen draws
// nothing, and each kind of change (a tween, a press, a scene load, a new screen size, a
// recolour, a hidden object, new texture pixels) draws the frame it shows in. Tested on the
// injected clock, every frame drawn as a window would (no frame is skipped for being unread).
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/tween.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_uploader.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

constexpr int kW = 400, kH = 300;

class StillFrames : public ::testing::Test {
 public:
  static std::string ScreenWith(const std::string& panelColour);

 protected:
  void SetUp() override {
    u = MakeUiWorld(kW, kH, true);
    Render().drawOnlyCapturedFrames = false;
    u->Load(ScreenWith("#3366CC"), false);
    // The first frames lay out and draw; then the screen is still.
    u->world().Advance(0.2);
  }
  static RenderSystem& Render() { return *RenderSystem::Current(); }
  // How many of the next `frames` frames were drawn.
  int DrawnOf(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      u->Step();
      drawn += Render().lastFrameDrawn() ? 1 : 0;
    }
    return drawn;
  }
  std::unique_ptr<UiWorld> u;
};

std::string StillFrames::ScreenWith(const std::string& panelColour) {
  return PixelCanvas("Canvas", Obj("Panel", Box(20, 20, 100, 80), R"({"type": "Image", "color": ")" + panelColour + R"("})") +
                                   "," +
                                   Obj("Bounce", Box(200, 50, 100, 100),
                                       R"({"type": "Image"}, {"type": "Button", "transition": "Scale"})") +
                                   "," + Obj("Picture", Box(320, 200, 40, 40), R"({"type": "Image"})"));
}

TEST_F(StillFrames, AStillScreenDrawsNoFrameAndUploadsNothing) {
  const std::uint64_t before = Render().framesDrawn();
  Render().uploader()->uploadedBytes = 0;
  EXPECT_EQ(DrawnOf(120), 0);
  EXPECT_EQ(Render().framesDrawn(), before);
  EXPECT_EQ(Render().uploader()->uploadedBytes, 0u);
  // Pointer movement that changes nothing on the screen draws nothing either.
  u->world().MouseDown({380, 20});
  u->world().MouseUp({380, 20});
  EXPECT_EQ(DrawnOf(10), 0);
}

TEST_F(StillFrames, AHiddenWindowDrawsNothingAndDrawsAgainWhenShown) {
  Render().SetWindowHidden(true);
  Tween::Scale(u->Find("Canvas/Panel")->transform(), {1.5f, 1.5f, 1}, 0.25f);
  EXPECT_EQ(DrawnOf(20), 0) << "moving, but nobody can see it";
  Render().SetWindowHidden(false);
  // What the window showed may be gone: the first frame back is drawn even though still.
  EXPECT_EQ(DrawnOf(3), 1);
}

struct ChangeCase {
  const char* name;
  std::function<void(UiWorld&)> change;
  int framesToWatch;
  int atLeastDrawn;
};

class EachChangeDraws : public StillFrames, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EachChangeDraws, TheFramesThatShowIt) {
  const ChangeCase& c = GetParam();
  ASSERT_EQ(DrawnOf(3), 0) << "still before the change";
  c.change(*u);
  EXPECT_GE(DrawnOf(c.framesToWatch), c.atLeastDrawn);
  // Once the change has settled the screen is still again.
  u->world().Advance(1.0);
  EXPECT_EQ(DrawnOf(5), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EachChangeDraws,
    ::testing::Values(
        ChangeCase{"Tween", [](UiWorld& w) { Tween::Scale(w.Find("Canvas/Panel")->transform(), {1.5f, 1.5f, 1}, 0.25f); },
                   15, 14},
        ChangeCase{"Press",
                   [](UiWorld& w) {
                     w.world().FingerDown(0, {250, kH - 100});
                     w.Step();
                     w.world().FingerUp(0);
                   },
                   1, 1},
        ChangeCase{"SceneLoad", [](UiWorld& w) { w.Load(StillFrames::ScreenWith("#CC3333"), false); }, 2, 1},
        ChangeCase{"Resize", [](UiWorld& w) { w.world().engine().SetScreenSize(kW + 80, kH); }, 1, 1},
        ChangeCase{"Recolour", [](UiWorld& w) { w.Get<Image>("Canvas/Panel")->color = Color::white(); }, 1, 1},
        ChangeCase{"Hide", [](UiWorld& w) { w.Find("Canvas/Picture")->SetActive(false); }, 1, 1},
        ChangeCase{"TexturePixels",
                   [](UiWorld& w) {
                     // A sprite shown already, then one texel of its texture is rewritten.
                     // (the sprite keeps the texture)
                     auto texture = std::make_shared<Texture>(2, 2);
                     for (int y = 0; y < 2; ++y)
                       for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color::white());
                     w.Get<Image>("Canvas/Picture")->sprite = Sprite::Create(texture, {0.5f, 0.5f}, 1.0f);
                     w.Step();
                     texture->SetPixel(1, 1, Color::black());
                   },
                   1, 1}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(UnreadFrames, APixelReadDrawsTheCurrentStateFirst) {
  // A test world draws only the frames that are read: a change made after the last frame is in
  // the next read all the same.
  auto u = MakeUiWorld(kW, kH, true);
  u->Load(PixelCanvas("Canvas", Obj("Panel", Box(0, 0, kW, kH), R"({"type": "Image", "color": "#FF0000"})")), false);
  u->Step();
  ASSERT_TRUE(RenderSystem::Current()->drawOnlyCapturedFrames);
  EXPECT_FALSE(RenderSystem::Current()->lastFrameDrawn()) << "nobody read that frame";
  Bitmap frame;
  ASSERT_TRUE(RenderSystem::Current()->ReadPixels(frame));
  EXPECT_EQ(frame.Pixel(kW / 2, kH / 2)[0], 255);
  EXPECT_EQ(frame.Pixel(kW / 2, kH / 2)[2], 0);
  u->Get<Image>("Canvas/Panel")->color = Color::FromBytes(0, 0, 255, 255);
  u->Step();
  ASSERT_TRUE(RenderSystem::Current()->ReadPixels(frame));
  EXPECT_EQ(frame.Pixel(kW / 2, kH / 2)[0], 0);
  EXPECT_EQ(frame.Pixel(kW / 2, kH / 2)[2], 255);
}

}  // namespace
}  // namespace engine::test
