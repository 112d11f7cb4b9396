// ScrollRect: dragging, coasting on the injected clock, elastic and clamped edges, normalised
// positions, and buttons inside a scroll view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// Tests call Build with a movement type, drive finger 0 and read the content's anchoredPosition.
// The content is 1200 wide in a view of 400, so x runs from 0 at the start to 400 - 1200 = -800 at
// the end, and moving the finger left makes it more negative.
class ScrollView : public ::testing::Test {
 protected:
  // A 400 x 300 view at (100, 100) over content 1200 wide, scrolling sideways.
  void Build(const std::string& movement) {
    u = MakeUiWorld(800, 600);
    u->world().engine().SetScreenDpi(111);  // a drag threshold of 5 pixels
    u->Load(PixelCanvas(
        "Canvas",
        Obj("View", Box(100, 100, 400, 300),
            Cat(R"({"type": "Image"}, {"type": "RectMask2D"}, {"type": "ScrollRect", "content": "./Content",
                "vertical": false, "movementType": ")", movement, "\"}"),
            Obj("Content", Box(0, 0, 1200, 300), R"({"type": "Image"})",
                Obj("Item", Box(50, 50, 100, 100), R"({"type": "Image"}, {"type": "Button"})")))));
    scroll = u->Get<ScrollRect>("Canvas/View");
    content = u->Rect("Canvas/View/Content");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(content, nullptr);
  }
  // Presses, then moves in equal parts, one Step each, with the last move landing exactly on the
  // end point. The content follows only from the first move that passes the threshold, so it
  // travels less than the finger. With release false the finger stays down and the test can go on
  // moving it.
  void Drag(Vector2 from, Vector2 to, int frames, bool release = true) {
    u->FingerDown(0, from);
    u->Step();
    for (int i = 1; i <= frames; ++i) {
      u->FingerMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
      u->Step();
    }
    if (release) {
      u->FingerUp(0);
      u->Step();
    }
  }
  std::unique_ptr<UiWorld> u;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollView, DraggingMovesTheContentWithTheFingerFromWhereTheDragBegan) {
  Build("Clamped");
  u->FingerDown(0, {400, 250});
  u->Step();
  u->FingerMove(0, {380, 250});  // past the threshold: the drag begins here
  u->Step();
  EXPECT_TRUE(scroll->isDragging());
  u->FingerMove(0, {200, 260});
  u->Step();
  // 200 - 380 = -180, measured from where the drag began. Measured from the press at 400 it would
  // be -200.
  EXPECT_NEAR(content->anchoredPosition.x, -180, 1e-3f);
  EXPECT_EQ(content->anchoredPosition.y, 0) << "vertical scrolling is off";
  u->FingerUp(0);
  u->Step();
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollView, ReleasedContentCoastsAndSlowsByTheDecelerationRatePerSecond) {
  Build("Clamped");
  u->FingerDown(0, {400, 250});
  u->Step();
  // These 5 pixels just reach the threshold, so the drag begins at 395 and the 15 moves of 10 give
  // exactly -150.
  u->FingerMove(0, {395, 250});
  u->Step();
  for (int i = 1; i <= 15; ++i) {  // 10 px a frame: 600 px/s
    u->FingerMove(0, {395.0f - 10 * i, 250});
    u->Step();
  }
  float atRelease = content->anchoredPosition.x;
  EXPECT_NEAR(atRelease, -150, 1e-3f);
  u->FingerUp(0);
  u->Step();
  float v0 = scroll->velocity.x;
  EXPECT_LT(v0, -500) << "the finger's speed carries on";
  EXPECT_GT(v0, -600);
  // One second later on the injected clock, in frames of any length, the speed is 13.5 %.
  u->world().Advance(0.5, 1.0 / 60.0);
  u->Step(0.25);
  u->Step(0.25);
  EXPECT_NEAR(scroll->velocity.x / v0, 0.135f, 0.002f);
  // Starting at 500 and falling to 13.5 % in a second covers about 500 * 0.865 / 2 = 216 pixels,
  // so 200 is a lower bound. The end at -800 is still far off.
  EXPECT_LT(content->anchoredPosition.x, atRelease - 200) << "it coasted on";
  float later = content->anchoredPosition.x;
  scroll->StopMovement();
  u->Step();
  EXPECT_EQ(content->anchoredPosition.x, later);
  EXPECT_EQ(scroll->velocity, Vector2{});
}

TEST_F(ScrollView, ElasticEdgeResistsThenSpringsBack) {
  Build("Elastic");
  Drag({200, 250}, {210, 250}, 1, false);  // the drag begins at 210
  u->FingerMove(0, {310, 250});
  u->Step();
  // 100 past the edge is pulled back to (1 - 1 / (100 * 0.55 / 400 + 1)) * 400 = 48.35.
  EXPECT_NEAR(content->anchoredPosition.x, 48.35f, 0.05f);
  u->FingerUp(0);
  u->Step();
  u->world().Advance(1.0);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5f);
  EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollView, ClampedEdgeStopsTheContent) {
  Build("Clamped");
  Drag({200, 250}, {450, 250}, 5);
  EXPECT_EQ(content->anchoredPosition.x, 0);
  // From 450 to -600 is 105 pixels a move. The drag begins at 345 and asks for 945 pixels, more
  // than the 800 available, so the clamp has to stop it.
  Drag({450, 250}, {-600, 250}, 10);
  u->world().Advance(1.0);
  EXPECT_NEAR(content->anchoredPosition.x, -800, 1e-3f) << "the right edge meets the view's";
}

TEST_F(ScrollView, NormalisedPositionRunsFromTheStartToTheEnd) {
  Build("Clamped");
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-5f);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition.x, -800, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
  // A quarter of the 800 pixel range: 0.25 * -800 = -200.
  scroll->SetNormalizedPosition({0.25f, 0});
  EXPECT_NEAR(content->anchoredPosition.x, -200, 1e-3f);
}

TEST_F(ScrollView, AButtonInsideIsClickedByATapAndNotByADrag) {
  Build("Clamped");
  int clicks = 0;
  u->Get<Button>("Canvas/View/Content/Item")->onClick.AddListener([&] { ++clicks; });
  u->Tap({200, 200});
  EXPECT_EQ(clicks, 1);
  // Moves of 20 pixels begin the drag at 180, so the content travels 120 - 180 = -60. The button
  // moves with it and spans x 90 to 190, which means the finger lifts while still over it: the
  // drag is what prevents the click, not leaving the button.
  Drag({200, 200}, {120, 200}, 4);
  EXPECT_EQ(clicks, 1) << "the drag went to the scroll view and cancelled the click";
  EXPECT_LT(content->anchoredPosition.x, -50);
  EXPECT_FALSE(u->Get<Button>("Canvas/View/Content/Item")->isPointerDown());
}

TEST(SmoothDamp, ReachesTheTargetWithoutOvershootInFramesOfAnyLength) {
  // The longest frame, 0.25 s, is two and a half times the 0.1 s smoothing time, which is where a
  // plain integration step could jump past the target. At each step x may neither rise nor fall
  // below 0.
  for (float dt : {1.0f / 60, 1.0f / 20, 0.25f}) {
    float x = 100, v = 0;
    float previous = x;
    for (float t = 0; t < 2; t += dt) {
      x = SmoothDamp(x, 0, v, 0.1f, dt);
      EXPECT_LE(x, previous);
      EXPECT_GE(x, 0);
      previous = x;
    }
    EXPECT_NEAR(x, 0, 0.01f) << dt;
  }
}

}  // namespace
}  // namespace engine::test
