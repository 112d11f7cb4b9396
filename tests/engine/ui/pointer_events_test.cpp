// Pointer event sequences for fingers and the mouse: tap, hover, drag, slide, two fingers,
// and buttons and triggers bound to methods by name in a scene file.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

using Names = std::vector<std::string>;

// Drops the entries that end in a colon and the kind, whichever object they name: from {"A:Enter",
// "A:Down"}, the kind "Enter" leaves {"A:Down"}. The list is taken by value, so calls can be
// nested, and the remaining entries keep their order, which the comparisons depend on.
Names Without(Names events, const std::string& kind) {
  std::erase_if(events, [&](const std::string& e) { return e.ends_with(Cat(":", kind)); });
  return events;
}

// A test calls Build first, because u is null until then. It then feeds an input and calls Step,
// which delivers the events, and compares the recorder's log with the exact sequence expected.
// Take also empties the log, so each comparison covers only what happened since the one before.
class PointerEvents : public ::testing::Test {
 protected:
  // A panel with two buttons side by side; every piece records what it receives.
  void Build(const std::string& buttonType = "Test.PointerRecorder", const std::string& panelType = "Test.HoverRecorder") {
    u = MakeUiWorld(800, 600);
    // 0.045 * 111 = 4.995, which counts as 5. The tests move a finger by distances chosen around
    // this value, so changing the dpi changes which of those moves are drags.
    u->world().engine().SetScreenDpi(111);  // a drag threshold of 5 pixels
    std::string img = R"({"type": "Image"})";
    // In screen pixels the panel spans (0, 0) to (500, 300), A spans x 50 to 150 and B x 250 to
    // 350, both y 50 to 150. So (100, 100) is on A, (300, 100) on B, (200, 100) on bare panel and
    // (700, 500) on nothing.
    u->Load(PixelCanvas(
        "Canvas", Obj("Panel", Box(0, 0, 500, 300), Cat(img, ", {\"type\": \"", panelType, "\"}"),
                      Cat(Obj("A", Box(50, 50, 100, 100), Cat(img, ", {\"type\": \"", buttonType, "\"}")), ",",
                          Obj("B", Box(250, 50, 100, 100), Cat(img, ", {\"type\": \"", buttonType, "\"}"))))));
    // The log is static and outlives the fixture, so it is emptied here to keep earlier entries
    // out of the first comparison.
    PointerRecorder::Take();
  }
  std::unique_ptr<UiWorld> u;
};

TEST_F(PointerEvents, FingerTapEntersPressesClicksAndExits) {
  Build();
  u->FingerDown(3, {100, 100});
  u->Step();
  // Enter runs from the hit object up to its parent, and both come before the press.
  EXPECT_EQ(PointerRecorder::Take(), (Names{"A:Enter", "Panel:Enter", "A:Down"}));
  // Last still holds the latest event's data after Take has emptied the log.
  EXPECT_EQ(PointerRecorder::Last().pointerId, 3);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(3));
  // The call without an id is true as well, although the only input so far came from finger 3.
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  u->FingerUp(3);
  u->Step();
  // Lifting a finger ends its hover too, so the exits follow the click, child before parent.
  EXPECT_EQ(PointerRecorder::Take(), (Names{"A:Up", "A:Click", "A:Exit", "Panel:Exit"}));
  EXPECT_EQ(PointerRecorder::Last().clickCount, 1);
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(3));
}

TEST_F(PointerEvents, MouseHoversWithoutPressAndClicksWithTheLeftButton) {
  Build();
  u->MouseMove({100, 100});
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"A:Enter", "Panel:Enter"}));
  u->MouseDown({100, 100});
  u->Step();
  u->MouseUp({100, 100});
  u->Step();
  // There is no Exit after the click, unlike for a finger: a released mouse still rests on A.
  // There is no second Enter on the press either, because the hover had already begun.
  EXPECT_EQ(PointerRecorder::Take(), (Names{"A:Down", "A:Up", "A:Click"}));
  EXPECT_EQ(PointerRecorder::Last().pointerId, PointerEventData::kMouseLeftId);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1));
  // Onto the panel between the buttons: only A is left; the panel stays entered.
  u->MouseMove({200, 100});
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"A:Exit"}));
  u->MouseMove({300, 100});
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"B:Enter"}));
  // This point is outside both B and the panel, so both are left in one step, the inner object
  // first.
  u->MouseMove({700, 500});
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"B:Exit", "Panel:Exit"}));
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(PointerEvents, SlidingToAnotherButtonMovesTheHoverAndCancelsTheClick) {
  Build("Test.ClickRecorder");
  // The buttons have no enter handlers here: enter and exit reach the panel only once.
  u->FingerDown(0, {100, 100});
  u->Step();
  u->FingerMove(0, {300, 100});
  u->Step();
  // A took the press, so A gets the Up even though the finger is over B by now. A click also needs
  // the release to be over the pressed object.
  u->FingerUp(0);
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"Panel:Enter", "A:Down", "A:Up", "Panel:Exit"}))
      << "released over B: no click for A, and B never saw the press";
}

// The press and the drag can belong to different objects: A has no drag handler, so the drag goes
// to its parent, the panel, while A keeps the press until the drag begins.
TEST_F(PointerEvents, DragPastTheThresholdGoesToTheDragTargetAndCancelsTheClick) {
  Build("Test.ClickRecorder", "Test.DragRecorder");
  int threshold = EventSystem::current()->EffectiveDragThreshold();
  ASSERT_EQ(threshold, 5) << "0.045 inch at 111 dpi";
  u->FingerDown(0, {100, 100});
  u->Step();
  u->FingerMove(0, {103, 101});  // under the threshold: nothing yet
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"A:Down"}));
  // This is 30 pixels from the press, so one step logs Panel:BeginDrag, A:Up and the first
  // Panel:Drag. A's press ends here, not when the finger lifts, which is why the release adds only
  // Panel:EndDrag.
  u->FingerMove(0, {130, 100});
  u->Step();
  u->FingerMove(0, {160, 100});
  u->Step();
  u->FingerUp(0);
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"Panel:BeginDrag", "A:Up", "Panel:Drag", "Panel:Drag", "Panel:EndDrag"}));
  EXPECT_TRUE(PointerRecorder::Last().dragging) << "end-drag still sees the drag";
  EXPECT_EQ(EventSystem::current()->GetPointer(0), nullptr) << "a lifted finger has no record";
}

TEST_F(PointerEvents, SmallMovementStillClicks) {
  Build("Test.ClickRecorder", "Test.DragRecorder");
  u->FingerDown(0, {100, 100});
  u->Step();
  // The distance from the press is sqrt(9 + 4), about 3.6 pixels, which is under 5, so the press
  // survives and the release clicks.
  u->FingerMove(0, {103, 102});
  u->Step();
  u->FingerUp(0);
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"A:Down", "A:Up", "A:Click"}));
}

TEST_F(PointerEvents, TwoFingersAreIndependentPointers) {
  Build("Test.ClickRecorder", "Test.HoverRecorder");
  u->FingerDown(0, {100, 100});
  u->FingerDown(1, {300, 100});
  u->Step();
  u->FingerUp(1);
  u->Step();
  u->FingerUp(0);
  u->Step();
  // Both fingers land in the same step, and dropping the Enter entries leaves their order open.
  // Finger 1 lifts first, so the first Panel:Exit is its own, and the second belongs to finger 0.
  EXPECT_EQ(Without(PointerRecorder::Take(), "Enter"),
            (Names{"A:Down", "B:Down", "B:Up", "B:Click", "Panel:Exit", "A:Up", "A:Click", "Panel:Exit"}))
      << "each finger enters and leaves the panel on its own";
}

TEST_F(PointerEvents, QuickSecondPressCountsAsADoubleClick) {
  Build("Test.ClickRecorder");
  u->Tap({100, 100});
  EXPECT_EQ(PointerRecorder::Last().clickCount, 1);
  u->Tap({100, 100});
  EXPECT_EQ(PointerRecorder::Last().clickCount, 2);
  // Half a second on the world's clock ends the run of clicks, so the third tap counts 1 and not
  // 3.
  u->world().Advance(0.5);
  u->Tap({100, 100});
  EXPECT_EQ(PointerRecorder::Last().clickCount, 1);
}

TEST_F(PointerEvents, DroppingOnAnotherObjectAfterADrag) {
  Build();  // both buttons take drags and drops
  u->FingerDown(0, {100, 100});
  u->Step();
  u->FingerMove(0, {300, 100});
  u->Step();
  u->FingerUp(0);
  u->Step();
  Names events = Without(Without(PointerRecorder::Take(), "Enter"), "Exit");
  // A is both pressed and dragged here, so beginning the drag does not end its press, and A:Up
  // waits for the release. B gets the Drop before A hears that the drag is over, so a drop handler
  // runs while the drag is still open.
  EXPECT_EQ(events, (Names{"A:Down", "A:BeginDrag", "A:Drag", "A:Up", "B:Drop", "A:EndDrag"}));
}

TEST_F(PointerEvents, DragVelocityIsPixelsPerSecond) {
  Build("Test.ClickRecorder", "Test.DragRecorder");
  u->FingerDown(0, {100, 100});
  u->Step();
  // The first move is exactly 5 pixels, which already reaches the threshold. From then on 5 pixels
  // * 60 frames gives the expected 300 pixels per second.
  for (int i = 1; i <= 20; ++i) {
    u->FingerMove(0, {100.0f + 5.0f * i, 100});  // 5 px a frame at 60 frames a second
    u->Step();
  }
  // The record has to be read while the finger is down, because it is gone once the finger lifts.
  const PointerEventData* e = EventSystem::current()->GetPointer(0);
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->velocity.x, 300, 5);
  EXPECT_NEAR(e->velocity.y, 0, 1e-3);
  EXPECT_TRUE(e->dragging);
  // The press position stays where the finger landed, although the finger is now at x = 200.
  EXPECT_EQ(e->pressPosition, (Vector2{100, 100}));
}

struct ThresholdCase {
  int w, h;
  float dpi;  // 0: the headless default
  int expected;
};

class DragThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// A physical distance (0.045 inch) at the screen's dpi, never under the minimum of 4 pixels.
TEST_P(DragThreshold, APhysicalDistanceAtTheScreensDensity) {
  const auto c = GetParam();
  auto u = MakeUiWorld(c.w, c.h);
  if (c.dpi > 0) u->world().engine().SetScreenDpi(c.dpi);
  u->Load(PixelCanvas("Canvas", Obj("Pad", Box(0, 0, 600, 400), R"({"type": "Image"}, {"type": "Test.DragRecorder"})")));
  EXPECT_EQ(EventSystem::current()->EffectiveDragThreshold(), c.expected);
  // Probes both sides of the limit: with 19 expected, a move of 18 pixels must not begin a drag
  // and a move of 19 must begin exactly one. Reaching the threshold is enough. Each round lifts
  // the finger, so the next one starts with a new press.
  for (int move : {c.expected - 1, c.expected}) {
    u->FingerDown(0, {100, 100});
    u->Step();
    u->FingerMove(0, {100.0f + move, 100});
    u->Step();
    u->FingerUp(0);
    u->Step();
    Names events = PointerRecorder::Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Pad:BeginDrag"), move >= c.expected ? 1 : 0) << move;
  }
  // 40 is above every threshold in the table, so getting it back shows that the explicit setting
  // is used and not the distance worked out from the dpi.
  EventSystem::current()->pixelDragThreshold = 40;
  EXPECT_EQ(EventSystem::current()->EffectiveDragThreshold(), 40);
}

// 0.045 * 420 = 18.9 gives 19 and 0.045 * 480 = 21.6 gives 22, so the product is not cut down to a
// whole number. 0.045 * 40 = 1.8 falls under the minimum and gives 4.
INSTANTIATE_TEST_SUITE_P(Screens, DragThreshold,
                         ::testing::Values(ThresholdCase{1280, 800, 0, 7}, ThresholdCase{2400, 1080, 420, 19},
                                           ThresholdCase{1920, 1080, 480, 22}, ThresholdCase{1024, 768, 40, 4}),
                         [](const auto& info) {
                           // Googletest accepts only letters, digits and underscores in these
                           // names and needs them to be unique, for example 2400x1080at420dpi. The
                           // cast to int keeps a decimal point out of the name.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "at" +
                                  std::to_string(static_cast<int>(info.param.dpi)) + "dpi";
                         });

// A scene controller whose methods buttons call by name.
class Receiver : public Component {
 public:
  int number = 0;
  std::string word;
  int presses = 0;
  void SetNumber(int n) { number = n; }
  void SetWord(std::string w) { word = std::move(w); }
  void Pressed() { ++presses; }
};
// The strings registered here are what scene files use for "type" and "method", so they must
// change together with the scenes below. The three methods cover an integer argument, a string
// argument and none.
BRAMBLET_REGISTER(Receiver, "Test.Receiver", Component) {
  t.Method("SetNumber", &Receiver::SetNumber);
  t.Method("SetWord", &Receiver::SetWord);
  t.Method("Pressed", &Receiver::Pressed);
}

TEST(BoundEvents, ButtonClickCallsMethodsByNameWithTheirArguments) {
  auto u = MakeUiWorld(800, 600);
  // Targets are written in two ways: "Canvas/Receiver" is a path from the root, while
  // "../Receiver" starts at the object that holds the binding, Pedal, and finds its sibling. Play
  // binds two methods to one click, and both must run.
  u->Load(PixelCanvas(
      "Canvas",
      Obj("Receiver", Box(0, 0, 1, 1), R"({"type": "Test.Receiver"})") + "," +
          Obj("Play", Box(100, 100, 100, 100), R"({"type": "Image"}, {"type": "Button", "onClick": [
              {"target": "Canvas/Receiver", "method": "SetNumber", "arg": 7},
              {"target": "Canvas/Receiver", "method": "SetWord", "arg": "草莓 strawberry"}]})") + "," +
          Obj("Pedal", Box(300, 100, 100, 100), R"({"type": "Image"}, {"type": "EventTrigger",
              "pointerDown": [{"target": "../Receiver", "method": "Pressed"}]})")));
  auto* r = u->Get<Receiver>("Canvas/Receiver");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(u->Get<Button>("Canvas/Play")->onClick.BindsMethod("SetNumber"));
  u->FingerDown(0, {150, 150});
  u->Step();
  EXPECT_EQ(r->number, 0) << "a click happens on release";
  u->FingerUp(0);
  u->Step();
  EXPECT_EQ(r->number, 7);
  EXPECT_EQ(r->word, "草莓 strawberry");

  u->FingerDown(0, {350, 150});
  u->Step();
  EXPECT_EQ(r->presses, 1) << "the trigger's pointer-down binding runs on the press";
  // Pedal binds only pointerDown, so the release must leave the count at 1.
  u->FingerUp(0);
  u->Step();
  EXPECT_EQ(r->presses, 1);
}

TEST(BoundEvents, ATriggerTakesOnlyTheEventsItBinds) {
  auto u = MakeUiWorld(800, 600);
  // Thumb lies inside Strip, so a press at (150, 150) hits Thumb first. Its trigger binds only the
  // click, which leaves a drag free to go on to the parent.
  u->Load(PixelCanvas(
      "Canvas", Obj("Receiver", Box(0, 0, 1, 1), R"({"type": "Test.Receiver"})") + "," +
                    Obj("Strip", Box(0, 0, 600, 300), R"({"type": "Image"}, {"type": "Test.DragRecorder"})",
                        Obj("Thumb", Box(100, 100, 100, 100), R"({"type": "Image"}, {"type": "EventTrigger",
                            "pointerClick": [{"target": "Canvas/Receiver", "method": "Pressed"}]})"))));
  PointerRecorder::Take();
  u->FingerDown(0, {150, 150});
  u->Step();
  u->FingerMove(0, {250, 150});
  u->Step();
  u->FingerUp(0);
  u->Step();
  EXPECT_EQ(PointerRecorder::Take(), (Names{"Strip:BeginDrag", "Strip:Drag", "Strip:EndDrag"}))
      << "the thumb's trigger has no drag binding: the strip behind it is dragged";
  // The drag that went to the strip gave no click on the thumb. The tap below, at the same place
  // but without movement, does click.
  EXPECT_EQ(u->Get<Receiver>("Canvas/Receiver")->presses, 0);
  u->Tap({150, 150});
  EXPECT_EQ(u->Get<Receiver>("Canvas/Receiver")->presses, 1);
}

TEST(BoundEvents, ToggleFlipsOnClickShowsItsCheckMarkAndReports) {
  auto u = MakeUiWorld(800, 600);
  // The check mark covers the point that is tapped. With raycastTarget off it is skipped by the
  // hit test, so the tap lands on the toggle's own image.
  u->Load(PixelCanvas(
      "Canvas", Obj("Receiver", Box(0, 0, 1, 1), R"({"type": "Test.Receiver"})") + "," +
                    Obj("Sound", Box(100, 100, 100, 100), R"({"type": "Image"}, {"type": "Toggle", "graphic": "./Check",
                        "onValueChanged": [{"target": "Canvas/Receiver", "method": "Pressed"}]})",
                        Obj("Check", Box(10, 10, 80, 80), R"({"type": "Image", "raycastTarget": false})"))));
  auto* toggle = u->Get<Toggle>("Canvas/Sound");
  ASSERT_NE(toggle, nullptr);
  auto* check = u->Get<Image>("Canvas/Sound/Check");
  // The scene does not set isOn, so this is the default state, and the first tap turns the toggle
  // off.
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->enabled());
  u->Tap({150, 150});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->enabled());
  EXPECT_EQ(u->Get<Receiver>("Canvas/Receiver")->presses, 1);
  // The second argument silences only onValueChanged: the state and the check mark must still
  // change.
  toggle->SetIsOn(true, false);
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(u->Get<Receiver>("Canvas/Receiver")->presses, 1) << "asked not to report";
}

}  // namespace
}  // namespace engine::test
