// Trigger callbacks: order and counts as a kinematic body passes through a trigger, exits when
// a collider goes away, the pairs that never report, and callbacks that change the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_builder.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

int gStep = 0;  // the test's step counter, stamped on every callback

class TriggerLog : public Component {
 public:
  std::vector<std::string> events;
  bool disableOtherOnEnter = false;
  void OnTriggerEnter2D(Collider2D* other) override {
    Add("enter", other);
    if (disableOtherOnEnter) other->SetEnabled(false);
  }
  void OnTriggerStay2D(Collider2D* other) override { Add("stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Add("exit", other); }
  void Add(const char* what, Collider2D* other) {
    events.push_back(std::to_string(gStep) + " " + what + " " + other->gameObject()->name());
  }
};
BRAMBLET_REGISTER(TriggerLog, "Test.TriggerLog", Component) {
  t.Field("disableOtherOnEnter", &TriggerLog::disableOtherOnEnter);
}

// The events a pass from step `first` to step `last` (inclusive) of overlap gives.
std::vector<std::string> Pass(int first, int last, const std::string& other) {
  std::vector<std::string> e{std::to_string(first) + " enter " + other};
  for (int s = first + 1; s <= last; ++s) e.push_back(std::to_string(s) + " stay " + other);
  e.push_back(std::to_string(last + 1) + " exit " + other);
  return e;
}

struct PassCase {
  const char* name;
  bool triggerOnMover;  // else the zone is the trigger
  bool useMovePosition; // else game code sets the transform
};

class TriggerPass : public ::testing::TestWithParam<PassCase> {
 protected:
  void SetUp() override { gStep = 0; }
  test::TestWorld world;
};

TEST_P(TriggerPass, EnterOnceStayEachStepExitOnce) {
  const PassCase& p = GetParam();
  std::string zoneTrigger = p.triggerOnMover ? "false" : "true";
  std::string moverTrigger = p.triggerOnMover ? "true" : "false";
  test::LoadObjects(world, R"([
    {"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": )" + zoneTrigger +
                               R"(}, {"type": "Test.TriggerLog"}]},
    {"name": "Mover", "transform": {"position": [-3.1, 0, 0]}, "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": )" + moverTrigger +
                               R"(}, {"type": "Test.TriggerLog"}]}
  ])");
  GameObject* mover = GameObject::Find("Mover");
  auto* rb = mover->GetComponent<Rigidbody2D>();
  // One fixed step per frame; the mover advances 0.25 a step and overlaps the zone from
  // x = -1.1 (step 8) to x = 1.15 (step 17).
  for (gStep = 1; gStep <= 24; ++gStep) {
    Vector2 to{-3.1f + 0.25f * static_cast<float>(gStep), 0};
    if (p.useMovePosition) rb->MovePosition(to);
    else mover->transform()->SetPosition(to);
    world.Step(0.02);
  }
  EXPECT_NEAR(mover->transform()->position().x, 2.9f, 1e-4f);
  EXPECT_EQ(test::Get<TriggerLog>("Zone")->events, Pass(8, 17, "Mover"));
  EXPECT_EQ(test::Get<TriggerLog>("Mover")->events, Pass(8, 17, "Zone"));
  EXPECT_EQ(PhysicsWorld::Current()->triggerPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerPass,
                         ::testing::Values(PassCase{"ZoneIsTrigger_TransformMoved", false, false},
                                           PassCase{"ZoneIsTrigger_MovePosition", false, true},
                                           PassCase{"MoverIsTrigger_TransformMoved", true, false},
                                           PassCase{"MoverIsTrigger_MovePosition", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

const char* kOverlapping = R"([
  {"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
                                  {"type": "Test.TriggerLog"}]},
  {"name": "Mover", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                   {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Test.TriggerLog"}]}
])";

struct LeaveCase {
  const char* name;
  void (*leave)(GameObject* mover);
  bool deferred;   // takes effect at the end of the frame, after that frame's step
  bool comesBack;  // the mover's collider takes part again when undone
  void (*undo)(GameObject* mover);
};

class TriggerLeave : public ::testing::TestWithParam<LeaveCase> {
 protected:
  void SetUp() override { gStep = 0; }
  test::TestWorld world;
};

TEST_P(TriggerLeave, ExitOnceWhenTheColliderGoesAway) {
  const LeaveCase& c = GetParam();
  test::LoadObjects(world, kOverlapping);
  gStep = 1;
  world.Step(0.02);
  gStep = 2;
  world.Step(0.02);
  auto* zone = test::Get<TriggerLog>("Zone");
  ASSERT_EQ(zone->events, (std::vector<std::string>{"1 enter Mover", "2 stay Mover"}));
  GameObject* mover = GameObject::Find("Mover");
  gStep = 3;
  c.leave(mover);
  world.Step(0.02);  // deferred destroys happen at the end of this frame
  gStep = 4;
  world.Step(0.02);
  world.Step(0.02);
  std::vector<std::string> expected{"1 enter Mover", "2 stay Mover"};
  if (c.deferred) expected.push_back("3 stay Mover");
  expected.push_back("3 exit Mover");
  EXPECT_EQ(zone->events, expected);
  EXPECT_EQ(PhysicsWorld::Current()->triggerPairCount(), 0);
  if (c.comesBack) {
    c.undo(mover);
    gStep = 5;
    world.Step(0.02);
    EXPECT_EQ(zone->events.back(), "5 enter Mover");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeave,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](GameObject* m) { m->GetComponent<BoxCollider2D>()->SetEnabled(false); }, false, true,
                  [](GameObject* m) { m->GetComponent<BoxCollider2D>()->SetEnabled(true); }},
        LeaveCase{"ObjectHidden", [](GameObject* m) { m->SetActive(false); }, false, true,
                  [](GameObject* m) { m->SetActive(true); }},
        LeaveCase{"ObjectDestroyed", [](GameObject* m) { Destroy(m); }, true, false, nullptr},
        LeaveCase{"ObjectDestroyedAtOnce", [](GameObject* m) { DestroyImmediate(m); }, false, false, nullptr},
        LeaveCase{"ColliderDestroyed", [](GameObject* m) { Destroy(m->GetComponent<BoxCollider2D>()); }, true, false,
                  nullptr},
        LeaveCase{"MovedAway", [](GameObject* m) { m->transform()->SetPosition({9, 0, 0}); }, false, true,
                  [](GameObject* m) { m->transform()->SetPosition({0, 0, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triggers, PairsThatNeverReport) {
  gStep = 0;
  test::TestWorld world;
  test::LoadObjects(world, R"([
    {"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
                                    {"type": "Test.TriggerLog"}]},
    {"name": "Wall", "components": [{"type": "BoxCollider2D"}, {"type": "Test.TriggerLog"}]},
    {"name": "Body", "transform": {"position": [10, 0, 0]},
     "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "Test.TriggerLog"}],
     "children": [{"name": "Sensor", "components": [{"type": "CircleCollider2D", "isTrigger": true}]},
                  {"name": "Hull", "components": [{"type": "BoxCollider2D"}]}]}
  ])");
  world.Advance(0.1, 0.02);
  // Two static colliders, and two colliders of one body, never report.
  EXPECT_TRUE(test::Get<TriggerLog>("Zone")->events.empty());
  EXPECT_TRUE(test::Get<TriggerLog>("Wall")->events.empty());
  EXPECT_TRUE(test::Get<TriggerLog>("Body")->events.empty());
  // Moving the body over the zone makes its sensor and hull report, to the body's object too.
  GameObject::Find("Body")->transform()->SetPosition({0, 0, 0});
  gStep = 1;
  world.Step(0.02);
  auto body = test::Get<TriggerLog>("Body")->events;
  std::sort(body.begin(), body.end());
  EXPECT_EQ(body, (std::vector<std::string>{"1 enter Wall", "1 enter Zone", "1 enter Zone"}));
}

TEST(Triggers, CallbackThatSwitchesTheOtherColliderOff) {
  gStep = 0;
  test::TestWorld world;
  test::LoadObjects(world, R"([
    {"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
                                    {"type": "Test.TriggerLog", "disableOtherOnEnter": true}]},
    {"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                 {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Test.TriggerLog"}]},
    {"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                 {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Test.TriggerLog"}]}
  ])");
  gStep = 1;
  world.Step(0.02);
  gStep = 2;
  world.Step(0.02);
  // Each enter switched the other collider off at once: the pair ended in the same step with
  // one exit on both sides, and nothing more was delivered for it.
  auto zone = test::Get<TriggerLog>("Zone")->events;
  std::sort(zone.begin(), zone.end());
  EXPECT_EQ(zone, (std::vector<std::string>{"1 enter A", "1 enter B", "1 exit A", "1 exit B"}));
  for (const char* name : {"A", "B"}) {
    auto e = test::Get<TriggerLog>(name)->events;
    // The enter reaches the other side only if it was delivered there before the zone's.
    ASSERT_FALSE(e.empty()) << name;
    EXPECT_EQ(e.back(), "1 exit Zone") << name;
    if (e.size() == 2) {
      EXPECT_EQ(e.front(), "1 enter Zone") << name;
    }
    EXPECT_LE(e.size(), 2u) << name;
  }
  EXPECT_EQ(PhysicsWorld::Current()->triggerPairCount(), 0);
}

}  // namespace
}  // namespace engine
