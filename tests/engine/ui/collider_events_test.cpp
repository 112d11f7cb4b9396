// Pointer events on 2D colliders through a camera's Physics2DRaycaster, in the same event system
// as the interface (which wins where it lies in front), and the OnMouse callbacks of collider
// objects, under a finger and the mouse.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/reflect/type_builder.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mouse_events.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

using Names = std::vector<std::string>;

// Logs each mouse callback as "object:callback", for example "Piece:MouseDown". The scene loader
// creates the component from JSON, so the tests read the results through a static log instead of
// holding the instance.
class MouseRecorder : public Component, public IMouseHandler {
 public:
  // One list shared by all recorders and by all tests in the process, so entries stay until
  // TakeMouse() drains them.
  static Names& Log() {
    static Names log;
    return log;
  }
  void OnMouseDown() override { Log().push_back(name() + ":MouseDown"); }
  void OnMouseDrag() override { Log().push_back(name() + ":MouseDrag"); }
  void OnMouseUp() override { Log().push_back(name() + ":MouseUp"); }
  void OnMouseUpAsButton() override { Log().push_back(name() + ":MouseUpAsButton"); }
};
// Registers the type name that the scene JSON uses to attach this component.
BRAMBLET_REGISTER(MouseRecorder, "Test.MouseRecorder", Component) {}

// Returns the entries since the last call and empties the log, so each expectation covers just the
// steps before it.
Names TakeMouse() {
  Names n = std::move(MouseRecorder::Log());
  // A moved-from vector has an unspecified value, so it is cleared explicitly.
  MouseRecorder::Log().clear();
  // Drags repeat every frame: one entry stands for the run.
  n.erase(std::unique(n.begin(), n.end()), n.end());
  return n;
}

// Folds only neighbouring repeats: Drag, Drag, Drop becomes Drag, Drop, while equal entries with
// something between them both stay.
Names Squash(Names n) {
  n.erase(std::unique(n.begin(), n.end()), n.end());
  return n;
}

enum class Pointer { Finger, Mouse };

// 800 x 600 screen, 100 pixels a world unit, world (0, 0) at the screen centre. "Piece" covers
// screen x 300..500, y 200..400; "Slot" x 650..750, y 250..350; the panel covers x 0..350.
class ColliderEvents : public ::testing::TestWithParam<Pointer> {
 protected:
  void SetUp() override {
    u = MakeUiWorld(800, 600);
    u->Load(Cat(R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                    "components": [{"type": "Camera", "orthographicSize": 3}, {"type": "Physics2DRaycaster"}]},
                   {"name": "Piece", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
                    {"type": "Test.PointerRecorder"}, {"type": "Test.MouseRecorder"}]},
                   {"name": "Slot", "transform": {"position": [3, 0, 0]}, "components": [
                    {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Test.PointerRecorder"}]},)",
                PixelCanvas("Canvas", Obj("Panel", Box(0, 0, 350, 600), R"({"type": "Image"})"))));
    // Both logs outlive a single test, so they are drained here to start each test empty.
    PointerRecorder::Take();
    TakeMouse();
  }
  void Press(Vector2 p) {
    if (GetParam() == Pointer::Finger) {
      u->FingerDown(0, p);
    } else {
      // The mouse is moved first so that it is already at p when the button goes down; a finger
      // brings its position with it.
      u->MouseMove(p);
      u->MouseDown(p);
    }
    // Runs a frame so that the queued input is turned into events before the test reads the logs.
    u->Step();
  }
  void Move(Vector2 p) {
    if (GetParam() == Pointer::Finger) u->FingerMove(0, p);
    else u->MouseMove(p);
    u->Step();
  }
  // Only the mouse uses p. A finger lifts wherever its last Press or Move left it, so callers pass
  // that same point.
  void Release(Vector2 p) {
    if (GetParam() == Pointer::Finger) u->FingerUp(0);
    else u->MouseUp(p);
    u->Step();
  }
  std::unique_ptr<UiWorld> u;
};

TEST_P(ColliderEvents, ATapOnAColliderPressesAndClicksIt) {
  Press({400, 300});
  Names pressed = PointerRecorder::Take();
  std::sort(pressed.begin(), pressed.end());  // the mouse presses, then hovers; a finger enters first
  EXPECT_EQ(pressed, (Names{"Piece:Down", "Piece:Enter"}));
  EXPECT_EQ(TakeMouse(), (Names{"Piece:MouseDown"}));
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  // Screen x 400 is the centre of the 800 pixel screen, so the hit lies at world x (400 - 400) /
  // 100 = 0.
  EXPECT_NEAR(PointerRecorder::Last().pointerPressRaycast.worldPosition.x, 0, 1e-3);
  Release({400, 300});
  Names events = PointerRecorder::Take();
  EXPECT_NE(std::find(events.begin(), events.end(), "Piece:Click"), events.end());
  EXPECT_EQ(std::count(events.begin(), events.end(), "Piece:Click"), 1) << "one finger is one pointer";
  EXPECT_EQ(TakeMouse(), (Names{"Piece:MouseUp", "Piece:MouseUpAsButton"}));
}

TEST_P(ColliderEvents, TheInterfaceInFrontTakesThePress) {
  // x 320 lies both in the panel (0..350) and in the piece (300..500), whereas 360 further down
  // lies in the piece alone.
  Press({320, 300});  // over the panel and the piece's left edge
  Release({320, 300});
  EXPECT_EQ(PointerRecorder::Take(), Names{});
  EXPECT_EQ(TakeMouse(), Names{});
  // Beside the panel the same piece is pressed.
  Press({360, 300});
  EXPECT_EQ(TakeMouse(), (Names{"Piece:MouseDown"}));
  Release({360, 300});
}

TEST_P(ColliderEvents, DraggingAColliderOntoAnotherDropsItThere) {
  Press({400, 300});
  // Eight moves, 420, 460 and so on to 700, each with its own frame. The last two, 660 and 700,
  // are inside the slot (650..750), so the release happens over it.
  for (float x = 420; x <= 700; x += 40) Move({x, 300});
  Release({700, 300});
  Names events = Squash(PointerRecorder::Take());
  // Gives the index of the first entry with that name, or events.size() when there is none, which
  // is why the assertion below compares with the size.
  auto at = [&](const std::string& n) { return std::find(events.begin(), events.end(), n) - events.begin(); };
  ASSERT_LT(at("Piece:BeginDrag"), static_cast<long>(events.size())) << ::testing::PrintToString(events);
  EXPECT_LT(at("Piece:BeginDrag"), at("Piece:Drag"));
  EXPECT_LT(at("Slot:Drop"), at("Piece:EndDrag"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "Piece:Click"), 0) << "a drag is no click";
  // MouseUp still goes to the piece that was pressed, but MouseUpAsButton needs the release to be
  // over that same piece.
  EXPECT_EQ(TakeMouse(), (Names{"Piece:MouseDown", "Piece:MouseDrag", "Piece:MouseUp"}))
      << "released over another collider: not as a button";
}

INSTANTIATE_TEST_SUITE_P(Pointers, ColliderEvents, ::testing::Values(Pointer::Finger, Pointer::Mouse),
                         [](const auto& info) { return info.param == Pointer::Finger ? "Finger" : "Mouse"; });

TEST(ColliderEventsWithoutRaycaster, OnlyTheMouseCallbacksReachColliders) {
  auto u = MakeUiWorld(800, 600);
  u->Load(R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographicSize": 3}]},
             {"name": "Piece", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
              {"type": "Test.PointerRecorder"}, {"type": "Test.MouseRecorder"}]})");
  PointerRecorder::Take();
  TakeMouse();
  u->Tap({400, 300});
  EXPECT_EQ(PointerRecorder::Take(), Names{}) << "pointer events need a raycaster on the camera";
  EXPECT_EQ(TakeMouse(), (Names{"Piece:MouseDown", "Piece:MouseUp", "Piece:MouseUpAsButton"}));
  // This point is world (-3, -2), outside the piece's -1..1 square, so no callback may arrive.
  u->Tap({100, 100});
  EXPECT_EQ(TakeMouse(), Names{});
}

}  // namespace
}  // namespace engine::test
