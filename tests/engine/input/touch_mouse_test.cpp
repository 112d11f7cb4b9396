// The one rule for touches and the mouse: the lead finger also works as mouse button 0, other
// fingers never do, and the real mouse stays apart for the engine's own pointer dispatch.
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace engine {
namespace {

using K = InputEvent::Kind;

// Input is reached through static calls, so its state outlives a test; the fixture clears it on
// both sides and sets the two switches that the last test flips.
class TouchAsMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::SetSimulateMouseWithTouches(true);
    Input::SetMultiTouchEnabled(true);
  }
  void TearDown() override {
    // The last test leaves the simulation switched off, so it is turned on again here before
    // whatever runs next.
    Input::SetSimulateMouseWithTouches(true);
    Input::Reset();
  }
  // Queues the events in the given order, then opens one frame, so all events of one call land in
  // the same frame. An empty list is a frame without input.
  void Frame(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) Input::Push(e);
    Input::BeginFrame(1.0f / 60);
  }
  // down, held, up of button 0 as game code reads them.
  static std::string Button() {
    // Reads "DH-" in the frame of a press, "-H-" while held, "--U" in the frame of the release and
    // "---" at rest.
    return std::string(Input::GetMouseButtonDown(0) ? "D" : "-") + (Input::GetMouseButton(0) ? "H" : "-") +
           (Input::GetMouseButtonUp(0) ? "U" : "-");
  }
};

TEST_F(TouchAsMouse, TheLeadFingerPressesMovesAndReleasesTheMouse) {
  EXPECT_FALSE(Input::mousePresent());
  // Id 4 rather than 0: the lead is the finger that touched first, whatever its id.
  Frame({{K::FingerDown, 4, {10, 20}}});
  EXPECT_EQ(Button(), "DH-");
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
  EXPECT_TRUE(Input::mousePresent());
  EXPECT_EQ(Input::mouseFingerId(), 4);
  Frame({{K::FingerMove, 4, {30, 40}}});
  EXPECT_EQ(Button(), "-H-");
  EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));
  // The up event brings a position of its own, and the mouse must take it over instead of staying
  // at the last move's (30, 40).
  Frame({{K::FingerUp, 4, {35, 45}}});
  EXPECT_EQ(Button(), "--U");
  EXPECT_EQ(Input::mousePosition(), (Vector2{35, 45}));
  Frame({});
  EXPECT_EQ(Button(), "---");
  EXPECT_EQ(Input::mousePosition(), (Vector2{35, 45})) << "the mouse stays where the finger left it";
  EXPECT_EQ(Input::mouseFingerId(), -1);
  // None of it reached the real mouse.
  EXPECT_FALSE(Input::deviceMousePresent());
  EXPECT_FALSE(Input::GetDeviceMouseButtonDown(0));
}

TEST_F(TouchAsMouse, ATapInOneFrameStillPressesThenReleases) {
  // Both events come before a single BeginFrame. The release is held over to the next frame, so
  // code that polls once a frame sees both edges.
  Frame({{K::FingerDown, 0, {5, 5}}, {K::FingerUp, 0, {5, 5}}});
  EXPECT_EQ(Button(), "DH-");
  Frame({});
  EXPECT_EQ(Button(), "--U");
}

TEST_F(TouchAsMouse, OtherFingersNeverMoveTheMouseAndTheNextToTouchLeads) {
  Frame({{K::FingerDown, 1, {10, 10}}});
  Frame({{K::FingerDown, 2, {200, 200}}});
  EXPECT_EQ(Button(), "-H-") << "a second finger is no second press";
  Frame({{K::FingerMove, 2, {220, 220}}});
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
  Frame({{K::FingerUp, 1, {10, 10}}});
  EXPECT_EQ(Button(), "--U");
  Frame({{K::FingerMove, 2, {240, 240}}});
  EXPECT_EQ(Button(), "---") << "a finger already down does not take over";
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
  // Finger 2 is still down, yet the lead goes to finger 3, because only a new touch can take a
  // free lead.
  Frame({{K::FingerDown, 3, {50, 60}}});
  EXPECT_EQ(Button(), "DH-");
  EXPECT_EQ(Input::mouseFingerId(), 3);
  EXPECT_EQ(Input::mousePosition(), (Vector2{50, 60}));
}

TEST_F(TouchAsMouse, TheRealMouseKeepsWorkingAndStaysApart) {
  Frame({{K::MouseMove, 0, {100, 100}}, {K::MouseDown, 0, {100, 100}}});
  EXPECT_EQ(Button(), "DH-");
  EXPECT_TRUE(Input::GetDeviceMouseButtonDown(0));
  Frame({{K::MouseUp, 0, {110, 100}}});
  EXPECT_EQ(Button(), "--U");
  Frame({{K::FingerDown, 0, {300, 300}}});
  EXPECT_EQ(Input::mousePosition(), (Vector2{300, 300}));
  // Only the game's pointer followed the finger; the device pointer stays where the real button
  // was released.
  EXPECT_EQ(Input::deviceMousePosition(), (Vector2{110, 100}));
  EXPECT_FALSE(Input::GetDeviceMouseButton(0));
  // The finger's up is queued before the mouse's move and still decides this frame's position. The
  // real mouse takes over with its move in the next frame.
  Frame({{K::FingerUp, 0, {300, 300}}, {K::MouseMove, 0, {120, 130}}});
  EXPECT_EQ(Input::mousePosition(), (Vector2{300, 300})) << "the lifting finger is the latest word this frame";
  Frame({{K::MouseMove, 0, {125, 135}}});
  EXPECT_EQ(Input::mousePosition(), (Vector2{125, 135}));
}

TEST_F(TouchAsMouse, ALeadThatVanishesLetsGoAndTheRuleCanBeSwitchedOff) {
  Frame({{K::FingerDown, 0, {5, 5}}});
  Input::SetMultiTouchEnabled(false);
  Frame({{K::FingerDown, 1, {9, 9}}});
  EXPECT_EQ(Button(), "-H-") << "with multi-touch off the lead is the reported finger";
  Input::SetMultiTouchEnabled(true);
  Input::SetSimulateMouseWithTouches(false);
  Frame({{K::FingerMove, 0, {7, 7}}});
  EXPECT_EQ(Button(), "--U") << "switched off, the lead lets go";
  Frame({{K::FingerUp, 0, {}}, {K::FingerUp, 1, {}}});
  Frame({{K::FingerDown, 5, {1, 1}}});
  EXPECT_EQ(Button(), "---") << "switched off, a finger is only a touch";
  EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
}  // namespace engine
