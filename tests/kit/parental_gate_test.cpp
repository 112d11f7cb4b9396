// The parental gate in front of every call that leaves the app and of the parents' switches:
// which host calls wait behind it, the gestures that fail (a tap, a short hold, one finger,
// a palm, a finger off the star, a mouse press that began elsewhere, a broken hold) and the
// ones that pass, all on the injected clock; cancelling; and --no-gate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/host/host_bridge.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "kit/gated_host.h"
#include "kit/host_bridge.h"
#include "kit/parental_gate.h"
#include "kit/sound_manager.h"
#include "kit/sound_settings.h"
#include "tests/kit/gate_steps.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::HostValue;
using engine::test::TestWorld;
using gatetest::GateShown;
using gatetest::Star;

class GateTest : public ::testing::Test {
 public:
  // Calls made through the current host reach `gated` first, which hands them on to the world's
  // recording host. `gated` keeps hold of that host, so `world` has to be declared before it: it
  // is then built first and destroyed last.
  GateTest() : world(Options()), gated(world.host()) {
    ParentalGate::required = true;
    SoundManager::soundOn = 1;
    SoundManager::musicOn = 1;
    engine::Host::SetCurrent(&gated);
    world.WriteContent("scenes/Floor.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
       "children": [{"prefab": "prefabs/PopUpSettings", "active": true}]}]})");
    world.LoadScene("Floor");
    world.Step();
  }
  // Puts the world's own host back while `gated` still exists, so the current host never points to
  // a destroyed object. `required` is static and is reset for the tests that turn it off.
  ~GateTest() override {
    engine::Host::SetCurrent(&world.host());
    ParentalGate::required = true;
  }
  static engine::test::TestWorldOptions Options() {
    engine::test::TestWorldOptions o;
    o.useRealContent = true;
    o.screenWidth = 800;
    o.screenHeight = 500;
    return o;
  }
  void Wait(double seconds) { gatetest::Wait(world, seconds); }
  // Counts what reached the real recording host, so a call still waiting behind the gate counts as
  // 0.
  std::size_t Calls(const char* method) { return world.host().CallsTo(method).size(); }
  // Asks for the rating page and lets the gate pop in.
  void AskRate() {
    HostActivity::GoRate();
    Wait(0.3);
  }
  // The share of the hold that is done, from 0 to 1. The gate must be on the screen, because the
  // found object is used without a check.
  float Ring() {
    return world.Find("ParentalGate/Body/Spot/Ring")->GetComponent<engine::Image>()->fillAmount;
  }

  TestWorld world;
  GatedHost gated;
};

TEST_F(GateTest, CallsThatLeaveTheAppWaitForTheGateTheOthersGoStraightThrough) {
  struct Case {
    const char* method;
    std::vector<HostValue> args;
    bool gatedCall;
  };
  // "GoLLK" comes with one and with two arguments, because the gate goes by the method's name and
  // must pass on whatever arguments came with it.
  const std::vector<Case> cases = {
      {"GoRate", {1}, true},
      {"GoLLK", {std::string("com.example.app")}, true},
      {"GoLLK", {std::string("com.example.app"), std::string("Example")}, true},
      {"GoGlimmo", {1}, true},
      {"GoPrivacy", {}, true},
      {"PlayCartoon", {1}, true},
      {"GetPackChannel", {}, false},
      {"AddBannerAds", {1}, false},
      {"ShareImage", {std::string("/data/a.png"), std::string(""), std::string(""), std::string("")}, false},
      {"SendNotification", {std::string("60"), std::string("Hi"), 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::FormatHostCall(c.method, c.args));
    world.host().Clear();
    EXPECT_EQ(gated.IsGated(c.method), c.gatedCall);
    // Goes through the current host and not straight to `gated`, which is the way the shell's own
    // calls take.
    engine::Host::Current().Call(c.method, c.args);
    Wait(0.3);
    EXPECT_EQ(GateShown(), c.gatedCall);
    EXPECT_EQ(Calls(c.method), c.gatedCall ? 0u : 1u) << "a gated call waits";
    if (!c.gatedCall) continue;
    gatetest::PassGate(world);
    // The record was cleared at the start of the case, so exactly one entry means that the call
    // went out once and nothing else went with it. The line after it checks that the arguments are
    // unchanged.
    ASSERT_EQ(world.host().Calls().size(), 1u) << "the host hears of it once the gate is passed";
    EXPECT_EQ(world.host().Calls()[0], (engine::HostCall{c.method, c.args}));
    // The gate has to be gone before the next case, because a request made while it still shows
    // would be dropped.
    Wait(0.3);
    EXPECT_EQ(world.Find("ParentalGate"), nullptr) << "the gate has gone";
  }
}

TEST_F(GateTest, NothingAChildDoesByChancePasses) {
  // The gestures run one after another on the same gate, so each must also leave it ready for the
  // next. Those of 2.4 s outlast the two seconds needed, so they fail for their shape and not for
  // their length. Positions are worked out only when a gesture runs, since the star does not exist
  // yet while the list is built.
  const std::vector<std::pair<const char*, std::function<void()>>> gestures = {
      {"a tap on the star", [&] { world.TapScreen(Star(world)); }},
      {"two quick taps with two fingers",
       [&] {
         for (int i = 0; i < 2; ++i) gatetest::HoldTwoFingers(world, 0.1);
       }},
      {"two fingers for a second and a half", [&] { gatetest::HoldTwoFingers(world, 1.5); }},
      {"one finger for 2.4 seconds",
       [&] {
         world.FingerDown(0, Star(world));
         Wait(2.4);
         world.FingerUp(0);
       }},
      {"a palm: four fingers for 2.4 seconds",
       [&] {
         // Puts the fingers at -60, -20, 20 and 60 pixels from the star's middle. Two of them
         // alone would pass, so more than two must count as a wrong hold.
         for (int i = 0; i < 4; ++i) world.FingerDown(i, Star(world, -60.0f + 40.0f * i));
         Wait(2.4);
         for (int i = 0; i < 4; ++i) world.FingerUp(i);
       }},
      {"two fingers, one of them off the star",
       [&] {
         world.FingerDown(0, Star(world));
         world.FingerDown(1, Star(world, 400));
         Wait(2.4);
         world.FingerUp(0);
         world.FingerUp(1);
       }},
      {"two fingers held 1.2 s twice, lifted between",
       [&] {
         // Together the holds last 2.4 s, so this would pass if the time from the first were kept
         // after the lift.
         gatetest::HoldTwoFingers(world, 1.2);
         gatetest::HoldTwoFingers(world, 1.2);
       }},
      {"two fingers sliding off the star after a second",
       [&] {
         world.FingerDown(0, Star(world, -40));
         world.FingerDown(1, Star(world, 40));
         Wait(1.0);
         // One second is done when the finger leaves. The two seconds after it would fill the hold
         // if the gate looked only at where the fingers went down.
         world.FingerMove(1, Star(world, 500));
         Wait(2.0);
         world.FingerUp(0);
         world.FingerUp(1);
       }},
      {"a mouse click", [&] {
         world.MouseDown(Star(world));
         world.Step();
         world.MouseUp(Star(world));
       }},
      {"the mouse held for a second and a half",
       [&] {
         world.MouseDown(Star(world));
         Wait(1.5);
         world.MouseUp(Star(world));
       }},
      {"the mouse pressed beside the star and dragged onto it",
       [&] {
         world.MouseDown(Star(world, 500));
         world.Step();
         // Pushed as a raw input event, so the point must first be turned from top-left screen
         // pixels into the input's own coordinates.
         engine::Input::Push({engine::InputEvent::Kind::MouseMove, 0, world.FromTopLeft(Star(world))});
         Wait(2.4);
         world.MouseUp(Star(world));
       }},
      {"the right mouse button for 2.4 seconds",
       [&] {
         // The last argument picks the button: 1 is the right one, while the calls without it use
         // the left.
         world.MouseDown(Star(world), 1);
         Wait(2.4);
         world.MouseUp(Star(world), 1);
       }},
  };
  AskRate();
  ASSERT_TRUE(GateShown());
  for (const auto& [name, gesture] : gestures) {
    SCOPED_TRACE(name);
    gesture();
    // Gives a gate that was passed by mistake time to send its call and close, so the checks below
    // would see it.
    Wait(0.5);
    EXPECT_EQ(Calls("GoRate"), 0u);
    EXPECT_TRUE(GateShown()) << "the gate waits for the right gesture";
    EXPECT_FLOAT_EQ(Ring(), 0.0f) << "the ring empties once the hold breaks";
  }
}

TEST_F(GateTest, TheRightHoldPassesOnlyWhenItsTwoSecondsAreFull) {
  struct Way {
    const char* name;
    bool mouse;
  };
  // Both ways run through the same times, so the mouse needs as long a hold as two fingers. The
  // second round also shows that a new gate starts with an empty ring.
  for (const Way way : {Way{"two fingers", false}, Way{"the mouse", true}}) {
    SCOPED_TRACE(way.name);
    world.host().Clear();
    AskRate();
    if (way.mouse) {
      world.MouseDown(Star(world));
    } else {
      world.FingerDown(0, Star(world, -40));
      world.FingerDown(1, Star(world, 40));
    }
    Wait(1.0);
    // 1.0 s of 2 s is 0.5. One frame of 0.05 s adds 0.025 to the ring, so the tolerance of 0.02
    // does not allow even one frame too many or too few.
    EXPECT_NEAR(Ring(), 0.5f, 0.02f) << "the ring shows how far the hold has come";
    Wait(0.9);
    EXPECT_EQ(Calls("GoRate"), 0u) << "not before two seconds";
    EXPECT_TRUE(GateShown());
    // The hold now stands at 1.0 + 0.9 + 0.15 = 2.05 s. The call goes out while the fingers or the
    // button are still down, without waiting for the release.
    Wait(0.15);
    EXPECT_EQ(Calls("GoRate"), 1u);
    EXPECT_FALSE(GateShown());
    if (way.mouse) {
      world.MouseUp(Star(world));
    } else {
      world.FingerUp(0);
      world.FingerUp(1);
    }
    // Releasing after the pass must not send the call again, and the gate needs this time to
    // leave.
    Wait(0.5);
    EXPECT_EQ(Calls("GoRate"), 1u) << "one pass, one call";
    EXPECT_EQ(world.Find("ParentalGate"), nullptr);
  }
}

TEST_F(GateTest, TheCloseButtonAndTheBackKeyDropTheCall) {
  for (const char* way : {"close button", "back key"}) {
    SCOPED_TRACE(way);
    AskRate();
    if (std::string(way) == "back key") world.Key(engine::KeyCode::Escape);
    else world.TapScreen(gatetest::ScreenPoint(world, "ParentalGate/Body/Close"));
    Wait(0.5);
    EXPECT_EQ(world.Find("ParentalGate"), nullptr);
    // A closed gate has to give the back key back, or the shell's own back-key stack would stay
    // blocked.
    EXPECT_FALSE(ShellOverlay::OverlayHoldsBackKey());
  }
  // A new request gets a new gate; the dropped ones never reach the host.
  AskRate();
  gatetest::PassGate(world);
  // Three requests were made in this test and only the last was passed, so a count of 1 shows that
  // the two cancelled ones were not kept for later.
  EXPECT_EQ(Calls("GoRate"), 1u);
}

TEST_F(GateTest, ASecondRequestWhileTheGateShowsIsDropped) {
  AskRate();
  // Comes while the gate for the rating page is up. It neither replaces the waiting call nor
  // queues behind it, so passing the gate sends "GoRate" alone.
  HostActivity::GoPrivacy();
  Wait(0.3);
  gatetest::PassGate(world);
  Wait(0.5);
  EXPECT_EQ(Calls("GoRate"), 1u);
  EXPECT_EQ(Calls("GoPrivacy"), 0u);
  EXPECT_EQ(world.Find("ParentalGate"), nullptr);
}

TEST_F(GateTest, TheGateSeesTwoFingersOnAScreenThatTurnedMultiTouchOffAndGivesItBack) {
  // With multi-touch off, the second finger would not be seen and the hold could not pass. The
  // gate turns it on for itself and has to restore the earlier setting when it is passed.
  engine::Input::SetMultiTouchEnabled(false);
  AskRate();
  gatetest::PassGate(world);
  EXPECT_EQ(Calls("GoRate"), 1u);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  // The setting is static, so it is turned on again for the tests that follow.
  engine::Input::SetMultiTouchEnabled(true);
}

TEST_F(GateTest, WithoutTheGateCallsGoAtOnce) {
  // With the gate not required, the calls reach the host inside the call itself, so they are
  // counted before a single frame runs. The step after that gives a gate made by mistake the
  // chance to appear.
  ParentalGate::required = false;
  HostActivity::GoRate();
  HostActivity::PlayCartoon();
  EXPECT_EQ(Calls("GoRate"), 1u);
  EXPECT_EQ(Calls("PlayCartoon"), 1u);
  world.Step();
  EXPECT_EQ(world.Find("ParentalGate"), nullptr);
}

TEST_F(GateTest, TheSettingsSwitchesWaitForTheGateOncePerShowing) {
  auto* settings = world.Find("Canvas/PopUpSettings")->GetComponent<SoundSettings>();
  settings->SoundOnOff();
  Wait(0.3);
  EXPECT_TRUE(GateShown());
  EXPECT_EQ(SoundManager::soundOn, 1) << "nothing changes before the gate is passed";
  gatetest::PassGate(world);
  EXPECT_EQ(SoundManager::soundOn, 0);
  Wait(0.3);
  settings->MusicOnOff();
  world.Step();
  EXPECT_FALSE(GateShown()) << "the gate was passed for this showing of the pop-up";
  EXPECT_EQ(SoundManager::musicOn, 0);

  // Hiding and showing the pop-up makes it forget that the gate was passed.
  settings->gameObject()->SetActive(false);
  settings->gameObject()->SetActive(true);
  settings->SoundOnOff();
  Wait(0.3);
  EXPECT_TRUE(GateShown()) << "shown again, the pop-up asks again";
  world.Key(engine::KeyCode::Escape);
  // Sound was already turned off in the first half of the test, so "unchanged" means 0 here and
  // not 1.
  EXPECT_EQ(SoundManager::soundOn, 0) << "a cancelled gate changes nothing";
  // The sound switches are static and the fixture's destructor leaves them alone, so they are put
  // back by hand.
  SoundManager::soundOn = 1;
  SoundManager::musicOn = 1;
}

}  // namespace
}  // namespace bramblet
