// The Animator on the injected clock: states, triggers, flags, exit times, the properties its
// clips write (transform, active flag, fields through reflection, sprite swaps) and events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

using test::Receiver;
using test::TestPicture;

// Idle --Open--> Opened --(exit 1)--> Idle; Idle <--Busy--> Working; any state --Level>2--> High.
const char* kController = R"({
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Busy", "type": "bool"},
                 {"name": "Level", "type": "int"}, {"name": "Rate", "type": "float", "default": 0.5}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle"},
    {"name": "Opened", "clip": "anim/DoorOpen"},
    {"name": "Working", "clip": {"length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "Hit"}]}},
    {"name": "High", "clip": {"length": 1, "curves": [{"path": "Panel", "property": "scale.x", "keys": [[0, 1], [1, 3]]}]}}],
  "transitions": [
    {"from": "Idle", "to": "Opened", "conditions": [{"parameter": "Open"}]},
    {"from": "Opened", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Working", "conditions": [{"parameter": "Busy"}]},
    {"from": "Working", "to": "Idle", "conditions": [{"parameter": "Busy", "equals": false}]},
    {"from": "*", "to": "High", "conditions": [{"parameter": "Level", "greater": 2}]}]})";

// One second: the panel rises 10 units, the star shows at 0.5, the panel fades in and swaps
// its picture at 0.5; events at 0, 0.5 and 1.
const char* kDoorOpen = R"({"length": 1, "curves": [
    {"path": "Panel", "property": "position.y", "keys": [[0, 0], [1, 10]]},
    {"path": "Star", "property": "active", "keys": [[0, false], [0.5, true]]},
    {"path": "Panel", "component": "Test.Receiver", "field": "tint.a", "keys": [[0, 0], [1, 1]]},
    {"path": "Panel", "component": "Test.Receiver", "field": "picture", "keys": [[0, "pics/A"], [0.5, "pics/B"]]}],
  "events": [{"time": 0, "method": "Take", "arg": 0}, {"time": 0.5, "method": "Hit"}, {"time": 1, "method": "Take", "arg": 1}]})";

// Door carries the Animator and a Receiver that gets the clip events. Panel has a Receiver of its
// own for the tint and picture curves, so the two must not be mixed up in the checks. Star starts
// inactive and must still be found as a curve target.
const char* kScene = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Door", "components": [{"type": "Animator", "controller": "anim/Door"}, {"type": "Test.Receiver"}],
   "children": [{"name": "Panel", "components": [{"type": "Test.Receiver", "tint": [0.2, 0.4, 0.6, 1]}]},
                {"name": "Star", "active": false}]}]})";

// Each test gets a fresh world with the Door scene loaded and the controller in its default state
// Idle. Tests change parameters between frames, step the clock by hand and read back what the
// animator wrote to Panel, Star and the Receivers.
class Animators : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content has to be written before LoadScene: the scene names the controller, the
    // controller names the clip, and the clip's picture keys name the two pictures.
    world.WriteContent("anim/Door.controller.json", kController);
    world.WriteContent("anim/DoorOpen.anim.json", kDoorOpen);
    world.WriteContent("pics/A.pic", "A");
    world.WriteContent("pics/B.pic", "B");
    world.WriteContent("scenes/Door.json", kScene);
    world.LoadScene("Door");
    door = world.Find("Door");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers without checking them again.
    ASSERT_NE(door, nullptr);
    anim = door->GetComponent<Animator>();
    events = door->GetComponent<Receiver>();
    panel = door->FindChild("Panel");
    star = door->FindChild("Star");
    ASSERT_TRUE(anim && events && panel && star);
    ASSERT_TRUE(anim->controller) << "the controller field loads by content path";
  }
  // Runs n separate frames, which is not the same as one frame of n * dt: conditions are looked at
  // frame by frame, and a transition on conditions gives up the rest of its frame.
  void Steps(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // In Opened the position.y curve climbs from 0 to 10 in one second, so this reads as ten times
  // the state time, for example 5 at 0.5 s.
  float PanelY() const { return panel->transform()->localPosition().y; }

  test::TestWorld world;
  // These point into the loaded scene and are not owned here; they hold only as long as their
  // objects live in world.
  GameObject* door = nullptr;
  GameObject* panel = nullptr;
  GameObject* star = nullptr;
  Animator* anim = nullptr;
  Receiver* events = nullptr;
};

TEST_F(Animators, TriggerOpensAndTheExitTimeReturnsToIdle) {
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_NEAR(anim->GetStateTime(), 0.1, 1e-6);

  anim->SetTrigger("Open");
  // The transition is taken in this frame and the state starts at 0, yet its first pose is already
  // written and its event at 0 already sent. The checks below read all four curves at time 0.
  world.Step(0.1);
  ASSERT_EQ(anim->GetCurrentStateName(), "Opened");
  EXPECT_NEAR(anim->GetStateTime(), 0.0, 1e-9) << "a transition on conditions starts its state at the frame's end";
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_EQ(events->taken, std::vector<int>{0}) << "an event at 0 fires when the state is entered";
  EXPECT_FALSE(star->activeSelf());
  EXPECT_FLOAT_EQ(panel->GetComponent<Receiver>()->tint.a, 0);
  ASSERT_TRUE(panel->GetComponent<Receiver>()->picture);
  EXPECT_EQ(panel->GetComponent<Receiver>()->picture->name, "A");

  // Five frames bring Opened from 0 to 0.5, exactly on the second keys of the stepped curves and
  // on the Hit event. A key or event counts as reached when the time equals it, not only once it
  // is passed.
  Steps(5);
  EXPECT_NEAR(anim->GetNormalizedTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(PanelY(), 5.0f, 1e-4f);
  EXPECT_TRUE(star->activeSelf()) << "the active key at 0.5 is in force";
  EXPECT_EQ(events->hits, 1);
  // This is Panel's Receiver, the target of the curves. The events went to the one on Door, held
  // in the events member.
  auto* p = panel->GetComponent<Receiver>();
  EXPECT_NEAR(p->tint.a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(p->tint.r, 0.2f) << "only the alpha channel is animated";
  EXPECT_EQ(p->picture->name, "B") << "the sprite key swaps the picture through the field's reader";

  // Four more frames stop at 0.9, just short of the exit. The tenth frame reaches 1.0, where the
  // last pose, the event at 1 and the move to Idle all fall into one frame.
  Steps(4);
  EXPECT_TRUE(anim->IsInState("Opened"));
  EXPECT_NEAR(PanelY(), 9.0f, 1e-4f);
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("Idle")) << "exit time 1 is reached at 1.0 s";
  EXPECT_FLOAT_EQ(PanelY(), 10.0f) << "the pose at the exit point is written before leaving";
  EXPECT_EQ(events->taken, (std::vector<int>{0, 1}));

  Steps(3);
  EXPECT_TRUE(anim->IsInState("Idle")) << "the trigger was consumed";
  EXPECT_FLOAT_EQ(PanelY(), 10.0f) << "Idle does not animate the panel: it keeps the last value";
  EXPECT_EQ(events->hits, 1);
}

// An exit time splits the frame where a condition does not. Four steps of 0.3 make 1.2 s; Opened
// uses 1.0 of it and Idle starts with the remaining 0.2 instead of 0.
TEST_F(Animators, ExitTimeHandsTheRestOfTheFrameToTheNextState) {
  anim->SetTrigger("Open");
  world.Step(0.1);
  ASSERT_TRUE(anim->IsInState("Opened"));
  for (int i = 0; i < 4; ++i) world.Step(0.3);  // 1.2 s into a 1 s state
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_NEAR(anim->GetStateTime(), 0.2, 1e-5);
}

TEST_F(Animators, ATriggerIsConsumedOnceAndWaitsUntilATransitionUsesIt) {
  anim->SetTrigger("Open");
  anim->SetTrigger("Open");  // setting twice is still one trigger
  world.Step(0.1);
  ASSERT_TRUE(anim->IsInState("Opened"));
  EXPECT_FALSE(anim->GetBool("Open")) << "taking the transition consumed it";

  // Set while nothing can use it: it stays set, and fires as soon as Idle is back.
  Steps(3);
  // Opened has no transition on Open, so the trigger has to survive the six frames from 0.3 to 0.9
  // unused.
  anim->SetTrigger("Open");
  Steps(6);
  EXPECT_TRUE(anim->IsInState("Opened"));
  EXPECT_TRUE(anim->GetBool("Open"));
  // This frame reaches 1.0 and takes two transitions in a row: the exit to Idle, then the waiting
  // trigger back to Opened. The state name alone would not show it, so the state time, the cleared
  // trigger and the second event at 0 are checked too.
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("Opened")) << "Opened -> Idle -> Opened within the frame";
  EXPECT_NEAR(anim->GetStateTime(), 0.0, 1e-6);
  EXPECT_FALSE(anim->GetBool("Open"));
  EXPECT_EQ(events->taken, (std::vector<int>{0, 1, 0}));

  // The second run of Opened lasts its full second with no trigger waiting, so this time Idle is
  // kept.
  Steps(10);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetTrigger("Open");
  anim->ResetTrigger("Open");
  Steps(3);
  EXPECT_TRUE(anim->IsInState("Idle")) << "a reset trigger does nothing";
}

// Covers the conditions that are not consumed: a flag tested for true and for false, and an
// integer with a strict comparison reached through the "*" transition.
TEST_F(Animators, BoolAndIntegerConditions) {
  anim->SetBool("Busy", true);
  EXPECT_TRUE(anim->GetBool("Busy"));
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("Working"));
  Steps(3);
  EXPECT_TRUE(anim->IsInState("Working")) << "a flag is not consumed, and Working has no way back while it holds";
  anim->SetBool("Busy", false);
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("Idle"));

  anim->SetInteger("Level", 2);
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("Idle")) << "2 is not greater than 2";
  anim->SetInteger("Level", 3);
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("High")) << "from any state";
  // Level stays 3, so the any-state condition holds in each of these frames. If it could enter
  // High again, the state time would fall back to 0 rather than reach 0.5, and scale.x would stay
  // at 1 instead of 2, halfway from 1 to 3.
  Steps(5);
  EXPECT_TRUE(anim->IsInState("High"));
  EXPECT_NEAR(anim->GetStateTime(), 0.5, 1e-5) << "any state does not re-enter the state playing";
  EXPECT_NEAR(panel->transform()->localScale().x, 2.0f, 1e-4f);
  EXPECT_EQ(anim->GetInteger("Level"), 3);
  EXPECT_FLOAT_EQ(anim->GetFloat("Rate"), 0.5f) << "defaults come from the controller";
}

TEST_F(Animators, EventsFireOncePerCrossingEvenWhenOneFramePassesSeveral) {
  // Working loops every 0.1 s with an event at 0.05.
  anim->SetBool("Busy", true);
  // This frame only enters Working at time 0, so the event at 0.05 has not been passed yet.
  world.Step(0.1);
  ASSERT_TRUE(anim->IsInState("Working"));
  EXPECT_EQ(events->hits, 0);
  world.Step(0.3);  // 0.05, 0.15, 0.25
  EXPECT_EQ(events->hits, 3);
  // The second 0.3 s runs from 0.3 to 0.6 and passes 0.35, 0.45 and 0.55. Hits are counted per
  // loop, even though one frame spans three loops.
  world.Step(0.3);
  EXPECT_EQ(events->hits, 6);
  // From 0.6 to 1.1 the event is passed at 0.65, 0.75, 0.85, 0.95 and 1.05, five more hits. Some
  // of these frames end right at the event or at the loop's end, where a hit could easily be
  // counted twice or lost.
  for (int i = 0; i < 20; ++i) world.Step(0.025);  // 0.5 s in quarter loops
  EXPECT_EQ(events->hits, 11);
}

TEST_F(Animators, AnEventJumpedOverByOneLongFrameFiresOnce) {
  anim->SetTrigger("Open");
  world.Step(0.1);
  // Thirds of a second never land on 0.5, so the event can only be found by comparing the time
  // before and after the frame, not by matching the current time.
  world.Step(1.0 / 3.0);
  EXPECT_EQ(events->hits, 0);
  world.Step(1.0 / 3.0);  // 0.333 .. 0.667 passes the event at 0.5
  EXPECT_EQ(events->hits, 1);
  world.Step(1.0 / 3.0);
  EXPECT_EQ(events->hits, 1);
  EXPECT_EQ(events->taken, (std::vector<int>{0, 1}));
}

TEST_F(Animators, PlaySwitchesAtOnceFromTheStartOrAGivenTime) {
  world.Step(0.1);
  // Play needs no frame to take effect: the state and its time are read back before the next Step.
  anim->Play("Opened");
  EXPECT_TRUE(anim->IsInState("Opened"));
  EXPECT_EQ(anim->GetStateTime(), 0.0);
  world.Step(0.1);
  EXPECT_NEAR(anim->GetStateTime(), 0.1, 1e-6) << "played between frames, it advances in the next one";

  // The start is 0.5 of a one second clip; one frame later the time is 0.6 and the panel stands at
  // 6.
  anim->Play("Opened", 0, 0.5f);
  world.Step(0.1);
  EXPECT_NEAR(PanelY(), 6.0f, 1e-4f);

  anim->Play("Opened");  // again: from the start
  world.Step(0.1);
  EXPECT_NEAR(PanelY(), 1.0f, 1e-4f);

  // Here the call comes from the Receiver in the middle of a frame. The new state must not also be
  // advanced by that frame, hence exactly 0 and not 0.1.
  events->playInUpdate = "High";
  world.Step(0.1);
  EXPECT_TRUE(anim->IsInState("High"));
  EXPECT_EQ(anim->GetStateTime(), 0.0) << "played during Update, it starts at that frame's time";
}

// Stepped keys such as the active flag are written once, when the time reaches them, which leaves
// the value to game code until the next key. Star has no key after 0.5, so hiding it at 0.6 must
// last.
TEST_F(Animators, ASteppedKeyIsWrittenWhenItComesIntoForceNotEveryFrame) {
  anim->SetTrigger("Open");
  Steps(7);  // 0.6 s into Opened: the star was shown at 0.5
  ASSERT_TRUE(star->activeSelf());
  star->SetActive(false);
  Steps(2);
  EXPECT_FALSE(star->activeSelf()) << "game code may hide it until the next key";
  EXPECT_NEAR(PanelY(), 8.0f, 1e-4f) << "continuous curves are written every frame";
}

// Disabling freezes the time and the pose. What follows depends on keepStateOnDisable: by default
// the animator starts over, with the flag it carries on. The first half disables the component,
// the second hides the whole object.
TEST_F(Animators, DisablingStopsAndShowingAgainRestartsTheDefaultState) {
  anim->SetTrigger("Open");
  Steps(3);
  ASSERT_TRUE(anim->IsInState("Opened"));
  double t = anim->GetStateTime();
  anim->SetEnabled(false);
  Steps(5);
  EXPECT_EQ(anim->GetStateTime(), t) << "a disabled animator does not advance";
  EXPECT_NEAR(PanelY(), 2.0f, 1e-4f);
  anim->SetEnabled(true);
  // Idle is current as soon as the animator is enabled, without a Step in between.
  EXPECT_TRUE(anim->IsInState("Idle")) << "re-enabled: the default state with default parameters";

  anim->keepStateOnDisable = true;
  anim->SetTrigger("Open");
  // The first frame enters Opened and two more bring it to 0.2. The frames while hidden add
  // nothing, so the same 0.2 is expected after showing it again.
  Steps(3);
  door->SetActive(false);
  Steps(2);
  door->SetActive(true);
  EXPECT_TRUE(anim->IsInState("Opened"));
  EXPECT_NEAR(anim->GetStateTime(), 0.2, 1e-5);
}

// The animator's speed multiplies whichever clock is chosen: the first frame only enters Opened,
// and the second adds 0.1 * 2 = 0.2.
TEST_F(Animators, SpeedsAndTheUnscaledClock) {
  anim->speed = 2;
  anim->SetTrigger("Open");
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_NEAR(anim->GetStateTime(), 0.2, 1e-6);

  Time::timeScale = 0;
  world.Step(0.1);
  EXPECT_NEAR(anim->GetStateTime(), 0.2, 1e-6) << "scaled time is stopped";
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  // With timeScale still 0 the unscaled clock delivers 0.1, doubled by speed, which takes the
  // state from 0.2 to 0.4.
  world.Step(0.1);
  EXPECT_NEAR(anim->GetStateTime(), 0.4, 1e-6);
  // timeScale is static and not part of the fixture, so the test puts it back itself.
  Time::timeScale = 1;
}

TEST_F(Animators, UnknownNamesAreLoggedOnceAndIgnored) {
  Log::Capture log;
  anim->SetTrigger("Nope");
  anim->SetTrigger("Nope");
  anim->SetBool("Nope", true);
  anim->Play("Nowhere");
  world.Step(0.1);
  // Warnings are counted per name and call: the repeated SetTrigger gives one line, while SetBool
  // with the same name gives one of its own.
  EXPECT_EQ(log.Count("'Nope' (SetTrigger)"), 1u);
  EXPECT_EQ(log.Count("'Nope' (SetBool)"), 1u);
  EXPECT_TRUE(log.Contains("state 'Nowhere'"));
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FALSE(anim->GetBool("Nope"));
}

TEST_F(Animators, AnEventThatDestroysItsObjectEndsTheFrameSafely) {
  // Both events sit at 0.1 and are sent in the order they are listed, so Vanish has destroyed the
  // object by the time Hit is due. The controller leaves out defaultState, parameters and
  // transitions, which is allowed.
  world.WriteContent("anim/Gone.controller.json", R"({"states": [{"name": "Go", "clip": {"length": 1,
      "events": [{"time": 0.1, "method": "Vanish"}, {"time": 0.1, "method": "Hit"}]}}]})");
  GameObject* go = GameObject::Create("Gone");
  go->AddComponent<Receiver>();
  auto* a = go->AddComponent<Animator>();
  a->controller = Assets::Load<AnimatorController>("anim/Gone");
  ASSERT_TRUE(a->controller);
  // The handle turns empty when its object is destroyed. From the next Step on, go and a must not
  // be used any more.
  Handle<GameObject> h(go);
  world.Step(0.2);
  EXPECT_FALSE(h) << "destroyed by its own event; the second event had no object left";
  // One more frame shows that nothing still tries to update the destroyed animator.
  world.Step(0.2);
}

TEST_F(Animators, MissingTargetsAreReportedOnceAndTheRestStillAnimates) {
  // An empty path means the animator's own object. Of the three curves one has no target object,
  // one is good and one names a field that does not exist.
  world.WriteContent("anim/Partial.controller.json", R"({"states": [{"name": "A", "clip": {"length": 1, "loop": true,
      "curves": [{"path": "Nobody", "property": "position.x", "keys": [[0, 0], [1, 1]]},
                 {"path": "", "component": "Test.Receiver", "field": "fill", "keys": [[0, 0], [1, 4]]},
                 {"path": "", "component": "Test.Receiver", "field": "nothing", "keys": [[0, 0], [1, 4]]}]}}]})");
  Log::Capture log;
  GameObject* go = GameObject::Create("Partial");
  auto* r = go->AddComponent<Receiver>();
  auto* a = go->AddComponent<Animator>();
  a->controller = Assets::Load<AnimatorController>("anim/Partial");
  // The default state advances in its very first frame, so fill is at a quarter of the way from 0
  // to 4, which is 1.
  world.Step(0.25);
  EXPECT_NEAR(r->fill, 1.0f, 1e-4f);
  for (int i = 0; i < 8; ++i) world.Step(0.25);  // two more loops: no new warnings
  EXPECT_EQ(log.Count("cannot animate"), 2u);
  EXPECT_TRUE(log.Contains("Nobody"));
  EXPECT_TRUE(log.Contains("no field 'nothing'"));
}

// One faulty controller as JSON text, with a fragment that the error message has to contain. Only
// the telling part is compared, so the rest of the wording may change.
struct ControllerFault {
  const char* text;
  const char* expect;
};

TEST(AnimatorControllers, ContentFaultsAreRejectedWithAReason) {
  test::TestWorld world;
  for (const ControllerFault& f : {
           ControllerFault{R"({"states": []})", "non-empty"},
           ControllerFault{R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
           ControllerFault{R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
           ControllerFault{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                           "unknown state"},
           ControllerFault{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
                           "neither conditions nor an exit time"},
           ControllerFault{R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A",
                             "conditions": [{"parameter": "Go"}]}]})",
                           "unknown parameter 'Go'"},
           ControllerFault{R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A"}],
                             "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "Go", "equals": 1}]}]})",
                           "takes no comparison"},
           ControllerFault{R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
                             "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "N"}]}]})",
                           "needs equals"},
           ControllerFault{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1,
                             "duration": 0.25}]})",
                           "immediate"},
           ControllerFault{R"({"states": [{"name": "A", "clip": "anim/Missing"}]})", "state 'A'"},
           ControllerFault{R"({"parameters": [{"name": "X", "type": "vector"}], "states": [{"name": "A"}]})",
                           "unknown type"}}) {
    // A new string for each case, so a message left by the case before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(nlohmann::json::parse(f.text), "bad", error)) << f.text;
    EXPECT_NE(error.find(f.expect), std::string::npos) << f.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace engine
