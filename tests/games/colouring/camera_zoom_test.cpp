// Zoom and pan of the colouring screen: Tintwell.CameraZoom and Tintwell.CameraDrag on the
// camera that shows the drawing, and Tintwell.CursorZoomCamera. A small colouring screen is built
// in code: the main camera (size 5), the middle camera (size 5, middle half of the screen) with
// both controllers, the screen manager and the scene event handlers, one drawing (8 × 8 world
// units on a world-space canvas seen through the middle camera, with the tap handler whose
// pointer enter and exit say whether the pointer is over the drawing) and the zoom buttons on the
// overlay canvas. The screen is 640 × 400 (small, so the drawing of each frame is quick): the
// middle camera is 320 × 400 pixels (aspect 0.8) and at size s one pixel is s / 200 world units,
// so at size 4 a pixel is 0.02 units. A pinch counts screen pixels: 0.01 size units a pixel.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "games/colouring/camera_drag.h"
#include "games/colouring/camera_zoom.h"
#include "games/colouring/cursor_zoom_camera.h"
#include "games/colouring/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

namespace Tintwell::test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr const char* kGameScene = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "MiddleCamera", "transform": {"position": [0, 0, -10]}, "components": [
    {"type": "Camera", "orthographicSize": 5, "depth": 1, "clearFlags": "Depth", "rect": [0.25, 0, 0.5, 1]},
    {"type": "Tintwell.CameraZoom", "targetCamera": "MiddleCamera", "cameraScope": [2, 5], "speed": 5},
    {"type": "Tintwell.CameraDrag", "targetCamera": "MiddleCamera", "speed": 10}]},
  {"name": "GameManager", "components": [
    {"type": "Tintwell.GameManager", "middleCamera": "MiddleCamera"}, {"type": "Tintwell.UIEvents"}]},
  {"name": "ShapesCanvas", "rect": {"sizeDelta": [8, 8]},
   "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "MiddleCamera"}], "children": [
    {"name": "Drawing", "rect": {"stretch": true}, "components": [{"type": "Image"}, {"type": "Tintwell.Shape"}]}]},
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 1}], "children": [
    {"name": "ZoomIn", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 10], "sizeDelta": [50, 50]},
     "components": [{"type": "Image"}, {"type": "EventTrigger",
       "pointerDown": [{"target": "MiddleCamera", "method": "OnZoomInPress"}],
       "pointerUp": [{"target": "MiddleCamera", "method": "OnZoomInPressRelease"}]}]},
    {"name": "ZoomOut", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [70, 10], "sizeDelta": [50, 50]},
     "components": [{"type": "Image"}, {"type": "EventTrigger",
       "pointerDown": [{"target": "MiddleCamera", "method": "OnZoomOutPress"}],
       "pointerUp": [{"target": "MiddleCamera", "method": "OnZoomOutPressRelease"}]}]},
    {"name": "ZoomReset", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [130, 10], "sizeDelta": [50, 50]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "MiddleCamera", "method": "ResetZoom"}]}]}]}]})";

// Screen points, top-left origin (as TestWorld takes them).
constexpr Vector2 kCentre{320, 200};
constexpr Vector2 kZoomInButton{35, 365};
constexpr Vector2 kZoomOutButton{95, 365};
constexpr Vector2 kResetButton{155, 365};
constexpr Vector2 kOffDrawing{50, 200};  // left of the middle camera's rectangle (x 160 to 480)
constexpr float kStep = 1.0f / 60.0f;
constexpr float kAspect = 0.8f;

engine::test::TestWorldOptions SmallScreen() {
  engine::test::TestWorldOptions o;
  o.screenWidth = 640;
  o.screenHeight = 400;
  return o;
}

class ZoomWorld : public ::testing::Test {
 public:
  ZoomWorld() : world(SmallScreen()) {}
  void SetUp() override { LoadGame(); }

  void LoadGame() {
    world.WriteContent("scenes/Game.json", kGameScene);
    world.LoadScene("Game");
    world.Step();
    middle = world.Find("MiddleCamera")->GetComponent<engine::Camera>();
    zoom = world.Find("MiddleCamera")->GetComponent<CameraZoom>();
    drag = world.Find("MiddleCamera")->GetComponent<CameraDrag>();
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(drag, nullptr);
    ASSERT_NE(GameManager::Instance(), nullptr);
  }

  static bool OverDrawing() { return GameManager::Instance()->pointerInShapeArea; }

  void MouseTo(Vector2 topLeft) {
    engine::Input::Push({engine::InputEvent::Kind::MouseMove, 0, world.FromTopLeft(topLeft)});
  }
  void Wheel(float steps) {
    engine::InputEvent e{engine::InputEvent::Kind::Wheel};
    e.wheel = steps;
    engine::Input::Push(e);
  }
  // The mouse rests over the drawing (its enter says so).
  void HoverDrawing(Vector2 topLeft = kCentre) {
    MouseTo(topLeft);
    world.Step();
    ASSERT_TRUE(OverDrawing());
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
  // Zooms in with the wheel to size 5 − 0.2 × clicks and waits for the view to settle.
  void WheelZoomIn(int clicks) {
    HoverDrawing();
    for (int i = 0; i < clicks; ++i) {
      Wheel(1);
      world.Step();
    }
    Steps(120);
    ASSERT_NEAR(middle->orthographicSize, CameraZoom::state().currentOrthographicSize, 1e-3f);
  }
  // The mouse moves from `from` by `by` pixels in `frames` equal steps, one frame each.
  void MouseGlide(Vector2 from, Vector2 by, int frames) {
    for (int i = 1; i <= frames; ++i) {
      MouseTo(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      world.Step();
    }
  }
  Vector2 CameraXY() const {
    Vector3 p = middle->transform()->position();
    return {p.x, p.y};
  }

  engine::test::TestWorld world;
  engine::Camera* middle = nullptr;
  CameraZoom* zoom = nullptr;
  CameraDrag* drag = nullptr;
};

// ---- start -------------------------------------------------------------------------------------

TEST_F(ZoomWorld, StartResetsTheStaticsAndTakesTheCameraSize) {
  // Left-overs of an earlier screen (or test) must not reach the new one.
  CameraZoom::state().currentOrthographicSize = CameraZoom::state().initialOrthographicSize = 1;
  CameraZoom::state().isRunning = false;
  CameraZoom::state().isCameraZooming = CameraZoom::state().zoomStartedBefore = CameraZoom::state().zoomInPress = CameraZoom::state().zoomOutPress = true;
  CameraDrag::state().touchBegan = CameraDrag::state().isCameraDraging = CameraDrag::state().isCameraMoved = CameraDrag::state().isRunning = true;
  LoadGame();

  EXPECT_TRUE(CameraZoom::state().isRunning);
  EXPECT_FALSE(CameraZoom::state().isCameraZooming);
  EXPECT_FALSE(CameraZoom::state().zoomStartedBefore);
  EXPECT_FALSE(CameraZoom::state().zoomInPress);
  EXPECT_FALSE(CameraZoom::state().zoomOutPress);
  EXPECT_FLOAT_EQ(CameraZoom::state().currentOrthographicSize, 5);
  EXPECT_FLOAT_EQ(CameraZoom::state().initialOrthographicSize, 5);
  EXPECT_FALSE(CameraDrag::state().isRunning);
  EXPECT_FALSE(CameraDrag::state().touchBegan);
  EXPECT_FALSE(CameraDrag::state().isCameraDraging);
  EXPECT_FALSE(CameraDrag::state().isCameraMoved);
  EXPECT_FALSE(drag->rightClickBegan);
  EXPECT_FLOAT_EQ(drag->maxSpeed, drag->speed);
  EXPECT_FLOAT_EQ(drag->initialOrthographicSize, 5);
  EXPECT_FLOAT_EQ(middle->orthographicSize, 5);
  EXPECT_EQ(CameraXY(), (Vector2{0, 0}));
}

TEST(CameraZoomAlone, WithoutATargetCameraTheCameraOnItsObjectIsUsed) {
  engine::test::TestWorld world(SmallScreen());
  world.WriteContent("scenes/Bare.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "MainCamera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "View", "components": [{"type": "Camera", "orthographicSize": 4},
      {"type": "Tintwell.CameraZoom"}, {"type": "Tintwell.CameraDrag"}]}]})");
  world.LoadScene("Bare");
  world.Step();
  EXPECT_FLOAT_EQ(CameraZoom::state().initialOrthographicSize, 4);
  EXPECT_FLOAT_EQ(world.Find("View")->GetComponent<CameraDrag>()->initialOrthographicSize, 4);
  CameraZoom::state().currentOrthographicSize = 3;
  world.Advance(3);
  EXPECT_NEAR(world.Find("View")->GetComponent<engine::Camera>()->orthographicSize, 3, 1e-3f);
}

// ---- zoom --------------------------------------------------------------------------------------

// Whatever the gesture does, neither the target nor the shown size leaves cameraScope, and a
// gesture held long enough ends exactly on the bound it pushes toward.
TEST_F(ZoomWorld, ZoomStaysWithinItsScopeWhateverThePinchWheelOrButtonsDo) {
  struct Case {
    const char* name;
    std::function<void(ZoomWorld&)> prepare;  // before the gesture
    std::function<void(ZoomWorld&, int)> frame;  // input of gesture frame i (of 90)
    float bound;
  };
  const Case cases[] = {
      {"wheel away from the user (in)", [](ZoomWorld& w) { w.HoverDrawing(); },
       [](ZoomWorld& w, int) { w.Wheel(1); }, 2},
      {"wheel toward the user (out) at the start size", [](ZoomWorld& w) { w.HoverDrawing(); },
       [](ZoomWorld& w, int) { w.Wheel(-1); }, 5},
      {"fingers spreading", [](ZoomWorld& w) {
         w.world.FingerDown(0, {310, 190});
         w.world.FingerDown(1, {330, 210});
       },
       [](ZoomWorld& w, int i) {
         if (i >= 30) return;  // apart along the diagonal, about 400 px wider: far past the minimum
         const float k = 140.0f * static_cast<float>(i + 1) / 30.0f;
         w.world.FingerMove(0, {310 - k, 190 - k});
         w.world.FingerMove(1, {330 + k, 210 + k});
       },
       2},
      {"fingers closing after zooming in", [](ZoomWorld& w) {
         w.WheelZoomIn(10);  // size 3
         w.world.FingerDown(0, {170, 50});
         w.world.FingerDown(1, {470, 350});
       },
       [](ZoomWorld& w, int i) {
         if (i >= 30) return;  // about 400 px closer: far past the maximum
         const float k = 140.0f * static_cast<float>(i + 1) / 30.0f;
         w.world.FingerMove(0, {170 + k, 50 + k});
         w.world.FingerMove(1, {470 - k, 350 - k});
       },
       5},
      {"zoom-in button held", [](ZoomWorld& w) { w.world.MouseDown(kZoomInButton); }, [](ZoomWorld&, int) {}, 2},
      {"zoom-out button held after zooming in", [](ZoomWorld& w) {
         w.WheelZoomIn(10);
         w.world.MouseDown(kZoomOutButton);
       },
       [](ZoomWorld&, int) {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGame();
    c.prepare(*this);
    for (int i = 0; i < 90; ++i) {
      c.frame(*this, i);
      world.Step();
      ASSERT_GE(CameraZoom::state().currentOrthographicSize, 2) << "frame " << i;
      ASSERT_LE(CameraZoom::state().currentOrthographicSize, 5) << "frame " << i;
      ASSERT_GE(middle->orthographicSize, 2) << "frame " << i;
      ASSERT_LE(middle->orthographicSize, 5) << "frame " << i;
    }
    Steps(120);
    EXPECT_FLOAT_EQ(CameraZoom::state().currentOrthographicSize, c.bound);
    EXPECT_NEAR(middle->orthographicSize, c.bound, 1e-3f);
    world.FingerUp(0);
    world.FingerUp(1);
    world.MouseUp(kZoomInButton);
    world.Step();
  }
}

TEST_F(ZoomWorld, PinchMovesTheTargetByAHundredthOfASizeUnitPerPixel) {
  world.FingerDown(0, {270, 200});
  world.FingerDown(1, {370, 200});
  world.Step();
  ASSERT_TRUE(OverDrawing());
  EXPECT_TRUE(CameraZoom::state().isCameraZooming);
  EXPECT_TRUE(CameraZoom::state().zoomStartedBefore);
  EXPECT_FLOAT_EQ(CameraZoom::state().currentOrthographicSize, 5);  // the first frame only measures

  world.FingerMove(0, {220, 200});  // 100 px apart more: 1 size unit in
  world.FingerMove(1, {420, 200});
  world.Step();
  EXPECT_NEAR(CameraZoom::state().currentOrthographicSize, 4, 1e-5f);
  world.Step();  // fingers still: no change
  EXPECT_NEAR(CameraZoom::state().currentOrthographicSize, 4, 1e-5f);

  world.FingerMove(1, {370, 200});  // 50 px closer: half a unit out
  world.Step();
  EXPECT_NEAR(CameraZoom::state().currentOrthographicSize, 4.5f, 1e-5f);
}

// Lifting a finger takes that pointer off the drawing (its exit arrives before the controllers'
// turn); the pinch must still end, or every later tap would be taken for a pinch.
TEST_F(ZoomWorld, PinchEndsWhenTheFingersLiftEvenOffTheDrawing) {
  world.FingerDown(0, {270, 200});
  world.FingerDown(1, {370, 200});
  Steps(2);
  ASSERT_TRUE(CameraZoom::state().isCameraZooming);
  world.FingerUp(1);
  world.Step();
  world.Step();
  EXPECT_FALSE(CameraZoom::state().isCameraZooming);
  EXPECT_FALSE(zoom->twoTouchesOrMoreDetected);
  world.FingerUp(0);
  Steps(2);
  EXPECT_FALSE(CameraZoom::state().isCameraZooming);
}

TEST_F(ZoomWorld, PinchAndWheelOnlyOverTheDrawingAndTheWheelCanBeSwitchedOff) {
  struct Case {
    const char* name;
    bool wheelOn;
    std::function<void(ZoomWorld&)> gesture;
  };
  const Case cases[] = {
      {"wheel off the drawing", true,
       [](ZoomWorld& w) {
         w.MouseTo(kOffDrawing);
         w.world.Step();
         for (int i = 0; i < 10; ++i) {
           w.Wheel(1);
           w.world.Step();
         }
       }},
      {"wheel switched off", false,
       [](ZoomWorld& w) {
         w.HoverDrawing();
         for (int i = 0; i < 10; ++i) {
           w.Wheel(1);
           w.world.Step();
         }
       }},
      {"pinch off the drawing", true,
       [](ZoomWorld& w) {
         w.MouseTo(kOffDrawing);  // the mouse is not over the drawing either
         w.world.Step();
         w.world.FingerDown(0, {25, 150});
         w.world.FingerDown(1, {125, 150});
         w.world.Step();
         w.world.FingerMove(0, {5, 150});
         w.world.FingerMove(1, {145, 150});
         w.world.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGame();
    zoom->enableWheelZoom = c.wheelOn;
    c.gesture(*this);
    Steps(30);
    EXPECT_FLOAT_EQ(CameraZoom::state().currentOrthographicSize, 5);
    EXPECT_FLOAT_EQ(middle->orthographicSize, 5);
    world.FingerUp(0);
    world.FingerUp(1);
    world.Step();
  }
}

TEST_F(ZoomWorld, ShownSizeApproachesTheTargetSmoothly) {
  HoverDrawing();
  Wheel(1);  // one frame of wheel: 0.01 × 1200 × 1/60 = 0.2 in
  world.Step();
  ASSERT_NEAR(CameraZoom::state().currentOrthographicSize, 4.8f, 1e-5f);
  // The same frame's smoothing: size += (target − size) × speed × smoothed frame time.
  EXPECT_NEAR(middle->orthographicSize, 5 - 0.2f * 5 * kStep, 1e-5f);

  float previous = middle->orthographicSize;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    ASSERT_LT(middle->orthographicSize, previous) << "frame " << i;  // keeps moving toward it
    ASSERT_GE(middle->orthographicSize, 4.8f) << "frame " << i;      // never past it
    previous = middle->orthographicSize;
  }
  EXPECT_NEAR(middle->orthographicSize, 4.8f, 2e-3f);
  Steps(60);
  EXPECT_NEAR(middle->orthographicSize, 4.8f, 1e-4f);

  // The reset button takes the target back to the start size; the smoothing uses the smoothed
  // frame time, so one long frame moves the view by the smoothed share, not the raw one.
  world.TapScreen(kResetButton);
  EXPECT_FLOAT_EQ(CameraZoom::state().currentOrthographicSize, 5);
  Steps(10);
  const float before = middle->orthographicSize;
  world.Step(0.1);
  const float smoothed = engine::Time::smoothDeltaTime;
  EXPECT_NEAR(smoothed, kStep * 0.8f + 0.1f * 0.2f, 1e-5f);
  EXPECT_NEAR(middle->orthographicSize - before, (5 - before) * 5 * smoothed, 1e-5f);
}

TEST_F(ZoomWorld, HeldButtonsZoomFiveSizeUnitsASecond) {
  // 0.01 × 500 per second: 5 size units a second, 1/12 unit a frame at 60 frames a second.
  world.MouseDown(kZoomInButton);
  world.Step();
  ASSERT_TRUE(CameraZoom::state().zoomInPress);
  EXPECT_NEAR(CameraZoom::state().currentOrthographicSize, 5 - 5 * kStep, 1e-5f);
  Steps(11);
  EXPECT_NEAR(CameraZoom::state().currentOrthographicSize, 4, 1e-4f);
  world.MouseUp(kZoomInButton);
  world.Step();
  EXPECT_FALSE(CameraZoom::state().zoomInPress);
  const float held = CameraZoom::state().currentOrthographicSize;
  Steps(10);
  EXPECT_FLOAT_EQ(CameraZoom::state().currentOrthographicSize, held);  // released: no more zoom

  world.MouseDown(kZoomOutButton);
  Steps(6);
  EXPECT_TRUE(CameraZoom::state().zoomOutPress);
  EXPECT_NEAR(CameraZoom::state().currentOrthographicSize, held + 0.5f, 1e-4f);
  world.MouseUp(kZoomOutButton);
  world.Step();
  EXPECT_FALSE(CameraZoom::state().zoomOutPress);
}

// ---- pan ---------------------------------------------------------------------------------------

TEST_F(ZoomWorld, AtTheStartSizeTheCameraCannotMove) {
  const Vector2 moves[] = {{150, 0}, {-150, 0}, {0, 125}, {0, -125}, {100, 100}};
  HoverDrawing();
  for (Vector2 by : moves) {
    world.MouseDown(kCentre);
    world.Step();
    MouseGlide(kCentre, by, 10);
    Steps(30);
    EXPECT_EQ(CameraXY(), (Vector2{0, 0})) << by.x << ", " << by.y;
    EXPECT_FALSE(CameraDrag::state().isCameraMoved);
    world.MouseUp(kCentre + by);
    MouseTo(kCentre);
    world.Step();
  }
}

// Zoomed in by one size unit the camera may move one unit up or down and 0.8 (the aspect) to
// either side: a drag far past the limit stops exactly on it and never beyond.
TEST_F(ZoomWorld, ZoomedInByOneTheCameraMovesUpToOneUnitTimesTheAspect) {
  struct Case {
    Vector2 from, by;  // screen pixels, top-left origin
    Vector2 limit;     // where the camera stops
  };
  const Case cases[] = {
      {{170, 200}, {300, 0}, {-kAspect, 0}},  // content follows the pointer: right drags the view left
      {{470, 200}, {-300, 0}, {kAspect, 0}},
      {{320, 75}, {0, 250}, {0, 1}},  // screen down (top-left y grows) moves the camera up
      {{320, 325}, {0, -250}, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag by " << c.by.x << ", " << c.by.y);
    LoadGame();
    ASSERT_FLOAT_EQ(middle->aspect(), kAspect);
    WheelZoomIn(5);
    ASSERT_NEAR(CameraZoom::state().currentOrthographicSize, 4, 1e-5f);
    HoverDrawing(c.from);
    world.MouseDown(c.from);
    world.Step();
    for (int i = 1; i <= 30; ++i) {
      MouseTo(c.from + c.by * (static_cast<float>(i) / 30.0f));
      world.Step();
      ASSERT_LE(std::fabs(CameraXY().x), kAspect + 1e-4f) << "frame " << i;
      ASSERT_LE(std::fabs(CameraXY().y), 1 + 1e-4f) << "frame " << i;
    }
    Steps(60);
    EXPECT_NEAR(CameraXY().x, c.limit.x, 1e-4f);
    EXPECT_NEAR(CameraXY().y, c.limit.y, 1e-4f);
    EXPECT_NEAR(drag->xClamp.y, kAspect, 1e-4f);
    EXPECT_NEAR(drag->yClamp.x, -1, 1e-4f);
    world.MouseUp(c.from + c.by);
    world.Step();
  }
}

// The drawing follows the pointer one to one, and a pointer turning back at a limit moves the
// view at once (no dead zone while it retraces the way it went past the limit).
TEST_F(ZoomWorld, DragFollowsThePointerAndTurnsBackAtALimitWithoutADeadZone) {
  WheelZoomIn(5);  // size 4: 0.02 world units a pixel
  world.MouseDown({200, 200});
  world.Step();
  const Vector3 grabbed = middle->ScreenToWorldPoint({200, 200, 0});  // y 200 is the middle row either way up
  MouseGlide({200, 200}, {25, 0}, 5);
  Steps(60);
  EXPECT_NEAR(CameraXY().x, -0.5f, 1e-4f);
  // The drawing point grabbed is still under the pointer.
  EXPECT_NEAR(middle->ScreenToWorldPoint({225, 200, 0}).x, grabbed.x, 1e-3f);

  MouseGlide({225, 200}, {125, 0}, 10);  // 3 units of drag in all: held at −0.8
  Steps(60);
  EXPECT_NEAR(CameraXY().x, -kAspect, 1e-4f);
  MouseGlide({350, 200}, {-10, 0}, 2);  // back 10 px: 0.2 units back from the limit
  Steps(60);
  EXPECT_NEAR(CameraXY().x, -kAspect + 0.2f, 1e-4f);
}

// Each pointer that pans: the left or right mouse button or a finger; the middle button does not.
// The release ends the gesture: later pointer movement leaves the view where it is.
TEST_F(ZoomWorld, EachPointerPansAndItsReleaseEndsThePan) {
  enum class Pointer { MouseLeft, MouseRight, MouseMiddle, Finger };
  struct Case {
    const char* name;
    Pointer pointer;
    bool pans;
  };
  const Case cases[] = {
      {"left button", Pointer::MouseLeft, true},
      {"right button", Pointer::MouseRight, true},
      {"middle button", Pointer::MouseMiddle, false},
      {"finger", Pointer::Finger, true},
  };
  constexpr Vector2 from{250, 200}, to{280, 220};  // 0.6 right, 0.4 down at size 4
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGame();
    if (c.pointer == Pointer::Finger) {
      CameraZoom::state().currentOrthographicSize = 4;  // no mouse in this case: zoom without the wheel
      Steps(120);
      world.FingerDown(0, from);
      world.Step();
      ASSERT_TRUE(OverDrawing());
      for (int i = 1; i <= 6; ++i) {
        world.FingerMove(0, from + (to - from) * (i / 6.0f));
        world.Step();
      }
    } else {
      WheelZoomIn(5);
      const int button = c.pointer == Pointer::MouseLeft ? 0 : c.pointer == Pointer::MouseRight ? 1 : 2;
      HoverDrawing(from);
      world.MouseDown(from, button);
      world.Step();
      MouseGlide(from, to - from, 6);
    }
    Steps(60);
    const Vector2 panned = c.pans ? Vector2{-0.6f, 0.4f} : Vector2{0, 0};
    EXPECT_NEAR(CameraXY().x, panned.x, 1e-4f);
    EXPECT_NEAR(CameraXY().y, panned.y, 1e-4f);
    EXPECT_EQ(CameraDrag::state().isCameraDraging, c.pans);
    EXPECT_EQ(CameraDrag::state().touchBegan, c.pans);

    if (c.pointer == Pointer::Finger) {
      world.FingerUp(0);
      world.Step();
    } else {
      const int button = c.pointer == Pointer::MouseLeft ? 0 : c.pointer == Pointer::MouseRight ? 1 : 2;
      world.MouseUp(to, button);
      world.Step();
      MouseGlide(to, {-50, 0}, 5);  // hovering on, no button down
    }
    Steps(30);
    EXPECT_FALSE(CameraDrag::state().isCameraDraging);
    EXPECT_FALSE(CameraDrag::state().touchBegan);
    EXPECT_FALSE(drag->rightClickBegan);
    EXPECT_NEAR(CameraXY().x, panned.x, 1e-4f);
    EXPECT_NEAR(CameraXY().y, panned.y, 1e-4f);
  }
}

// A drag that leaves the drawing ends there; coming back with the button up does not drag.
TEST_F(ZoomWorld, MouseDragThatLeavesTheDrawingEnds) {
  WheelZoomIn(5);
  world.MouseDown({300, 200});
  world.Step();
  MouseGlide({300, 200}, {20, 0}, 4);
  Steps(60);
  ASSERT_NEAR(CameraXY().x, -0.4f, 1e-4f);
  MouseTo({20, 200});  // in one frame out of the middle camera's rectangle
  world.Step();
  ASSERT_FALSE(OverDrawing());
  world.MouseUp({20, 200});
  world.Step();
  MouseTo({320, 200});  // back over the drawing, button up
  world.Step();
  ASSERT_TRUE(OverDrawing());
  MouseGlide({320, 200}, {50, 0}, 5);
  Steps(60);
  EXPECT_FALSE(CameraDrag::state().touchBegan);
  EXPECT_FALSE(drag->rightClickBegan);
  EXPECT_NEAR(CameraXY().x, -0.4f, 1e-4f);
}

// While a zoom button is held no pan starts or goes on, even with a finger on the drawing; the
// release gives panning back.
TEST_F(ZoomWorld, HoldingAZoomButtonStopsPanningUntilItIsReleased) {
  WheelZoomIn(10);  // size 3: room to pan
  MouseTo(kZoomInButton);
  world.Step();
  // A finger already panning when the button goes down stops moving the view.
  world.FingerDown(0, {300, 200});
  world.Step();
  ASSERT_TRUE(OverDrawing());
  world.FingerMove(0, {310, 200});  // 0.15 units at size 3
  Steps(60);
  const Vector2 before = CameraXY();
  ASSERT_LT(before.x, -0.1f);  // it did pan
  world.MouseDown(kZoomInButton);
  world.Step();
  ASSERT_TRUE(CameraZoom::state().zoomInPress);
  EXPECT_FALSE(CameraDrag::state().isRunning);
  world.FingerMove(0, {350, 210});
  Steps(30);
  EXPECT_NEAR(CameraXY().x, before.x, 1e-4f);
  EXPECT_NEAR(CameraXY().y, before.y, 1e-4f);
  world.FingerUp(0);
  world.Step();

  // A new finger on the drawing while the button is still held does not start a pan.
  world.FingerDown(1, {300, 150});
  world.Step();
  ASSERT_TRUE(OverDrawing());
  EXPECT_FALSE(CameraDrag::state().isRunning);
  world.FingerMove(1, {250, 125});
  Steps(30);
  EXPECT_NEAR(CameraXY().x, before.x, 1e-4f);
  EXPECT_NEAR(CameraXY().y, before.y, 1e-4f);
  world.FingerUp(1);
  world.Step();

  world.MouseUp(kZoomInButton);
  world.Step();
  EXPECT_FALSE(CameraZoom::state().zoomInPress);
  EXPECT_TRUE(CameraDrag::state().isRunning);
  // Held for about a second the button reached the minimum size: ±3 × 0.8 and ±3 of room.
  ASSERT_NEAR(CameraZoom::state().currentOrthographicSize, 2, 1e-5f);
  Steps(60);
  world.FingerDown(2, {300, 200});
  world.Step();
  world.FingerMove(2, {325, 200});  // at size 2, 25 px are 0.25 units
  Steps(60);
  EXPECT_NEAR(CameraXY().x, before.x - 0.25f, 1e-3f);
}

// isCameraMoved tells a pan from a tap: set once the camera has moved more than 0.005 units
// since the press, cleared by the next press.
TEST_F(ZoomWorld, APanIsMarkedOnceTheCameraMovesPastTheThreshold) {
  struct Case {
    const char* name;
    int wheelClicks;  // 5: size 4, 0.02 units a pixel
    float pixels;
    bool moved;
  };
  const Case cases[] = {
      {"start size, long drag", 0, 100, false},
      {"0.004 units", 5, 0.2f, false},
      {"0.006 units", 5, 0.3f, true},
      {"a long drag", 5, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGame();
    if (c.wheelClicks > 0) WheelZoomIn(c.wheelClicks);
    HoverDrawing();
    world.MouseDown(kCentre);
    world.Step();
    MouseGlide(kCentre, {c.pixels, 0}, 4);
    Steps(90);
    EXPECT_EQ(CameraDrag::state().isCameraMoved, c.moved);
    world.MouseUp(kCentre + Vector2{c.pixels, 0});
    world.Step();
    EXPECT_EQ(CameraDrag::state().isCameraMoved, c.moved);  // the release is still marked as a pan
    Steps(30);
    world.MouseDown(kCentre + Vector2{c.pixels, 0});  // the next press starts unmarked
    world.Step();
    EXPECT_FALSE(CameraDrag::state().isCameraMoved);
    world.MouseUp(kCentre + Vector2{c.pixels, 0});
    world.Step();
  }
}

// The finger left over from a pinch starts a new drag where it is: whatever it did during the
// pinch, the view does not jump when it moves again, and then pans from there.
TEST_F(ZoomWorld, AFingerLeftFromAPinchDragsOnWithoutAJump) {
  world.FingerDown(0, {270, 200});
  world.FingerDown(1, {370, 200});
  world.Step();
  world.FingerMove(0, {220, 200});  // 100 px wider: size 4
  world.FingerMove(1, {420, 200});
  world.Step();
  ASSERT_NEAR(CameraZoom::state().currentOrthographicSize, 4, 1e-5f);
  world.FingerMove(0, {170, 200});  // both fingers 50 px to the left: no zoom, no pan
  world.FingerMove(1, {370, 200});
  Steps(120);  // the shown size settles on 4: a pixel is then 0.02 units
  ASSERT_NEAR(CameraZoom::state().currentOrthographicSize, 4, 1e-5f);
  const Vector2 before = CameraXY();
  EXPECT_NEAR(before.x, 0, 1e-4f);

  world.FingerUp(1);
  world.Step();
  // Finger 0 never left the drawing: the pointer is still over it.
  EXPECT_TRUE(GameManager::Instance()->pointerInShapeArea) << "the other finger's exit does not count";
  world.Step();
  EXPECT_FALSE(CameraZoom::state().isCameraZooming);
  EXPECT_TRUE(CameraZoom::state().zoomStartedBefore);
  world.FingerMove(0, {175, 200});
  world.Step();
  EXPECT_FALSE(CameraZoom::state().zoomStartedBefore);
  Steps(60);
  EXPECT_NEAR(CameraXY().x, before.x, 1e-3f);
  EXPECT_NEAR(CameraXY().y, before.y, 1e-3f);

  world.FingerMove(0, {190, 200});  // 15 px on: 0.3 units
  Steps(60);
  EXPECT_NEAR(CameraXY().x, before.x - 0.3f, 1e-3f);
}

// ---- cursor view -------------------------------------------------------------------------------

TEST(CursorZoomCamera, FollowsTheCursorAsSeenThroughTheMiddleCamera) {
  struct Case {
    const char* name;
    float speed;
    float fraction;  // of the way covered in the first frame
  };
  const Case cases[] = {
      {"speed 10: a sixth a frame", 10, 10 * kStep},
      {"speed × frame time above 1: there at once", 120, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestWorld world(SmallScreen());
    world.WriteContent("scenes/Cursor.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "MiddleCamera", "transform": {"position": [0.5, -0.25, -10]},
       "components": [{"type": "Camera", "orthographicSize": 4, "rect": [0.25, 0, 0.5, 1]}]},
      {"name": "CursorCanvas", "children": [{"name": "Cursor", "transform": {"position": [2, 1, 0]}}]},
      {"name": "CursorView", "transform": {"position": [0, 0, 3]},
       "components": [{"type": "Tintwell.CursorZoomCamera", "speed": )" +
                                                 std::to_string(c.speed) + R"(}]}]})");
    world.LoadScene("Cursor");
    world.Step();
    engine::Transform* view = world.Find("CursorView")->transform();
    // Target: cursor × (4 ÷ 5) + the middle camera's position.
    const Vector2 target{2 * 0.8f + 0.5f, 1 * 0.8f - 0.25f};
    EXPECT_NEAR(view->position().x, target.x * c.fraction, 1e-5f);
    EXPECT_NEAR(view->position().y, target.y * c.fraction, 1e-5f);
    EXPECT_FLOAT_EQ(view->position().z, 3);
    world.Advance(3);
    EXPECT_NEAR(view->position().x, target.x, 1e-4f);
    EXPECT_NEAR(view->position().y, target.y, 1e-4f);

    // The middle camera zooms to size 2 and the cursor moves: the view follows both.
    world.Find("MiddleCamera")->GetComponent<engine::Camera>()->orthographicSize = 2;
    world.Find("Cursor")->transform()->SetPosition({-3, 2, 0});
    world.Advance(3);
    EXPECT_NEAR(view->position().x, -3 * 0.4f + 0.5f, 1e-4f);
    EXPECT_NEAR(view->position().y, 2 * 0.4f - 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(view->position().z, 3);
  }
}

}  // namespace
}  // namespace Tintwell::test
