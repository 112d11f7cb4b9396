// Joints: hinge limits, distance joints (rod, rope, switched off), springs, and a chain built
// at run time from copies, the way the hoses are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using test::Get;

float DistanceFromOrigin(const char* name) {
  Vector3 p = GameObject::Find(name)->transform()->position();
  return Vector2{p.x, p.y}.Length();
}

struct HingeCase {
  const char* name;
  bool useLimits;
  float lowestAtLeast;  // the lowest joint angle stays at or above this
  float lowestBelow;    // and gets below this
};

class Hinge : public ::testing::TestWithParam<HingeCase> {
 protected:
  test::TestWorld world;
};

TEST_P(Hinge, PendulumStaysWithinItsLimits) {
  const HingeCase& c = GetParam();
  // A bob two units right of the pivot at the world origin, let go horizontally.
  test::LoadObjects(world, R"([{"name": "Bob", "transform": {"position": [2, 0, 0]}, "components": [
    {"type": "Rigidbody2D", "angularDrag": 0}, {"type": "BoxCollider2D", "size": [0.2, 0.2]},
    {"type": "HingeJoint2D", "anchor": [-2, 0], "useLimits": )" +
                               std::string(c.useLimits ? "true" : "false") +
                               R"(, "limits": {"min": -30, "max": 30}}]}])");
  auto* hinge = Get<HingeJoint2D>("Bob");
  Transform* bob = GameObject::Find("Bob")->transform();
  float lowest = 0, highest = 0;
  for (int i = 0; i < 150; ++i) {
    world.Step(0.02);
    ASSERT_TRUE(hinge->isActive());
    lowest = std::min(lowest, hinge->jointAngle());
    highest = std::max(highest, hinge->jointAngle());
    ASSERT_NEAR(DistanceFromOrigin("Bob"), 2, 0.02f) << "step " << i;
    ASSERT_NEAR(bob->rotation(), hinge->jointAngle(), 1e-2f);  // the world does not turn
  }
  EXPECT_EQ(hinge->connectedAnchor, (Vector2{0, 0}));  // auto-configured onto the world point
  EXPECT_GE(lowest, c.lowestAtLeast);
  EXPECT_LT(lowest, c.lowestBelow);
  if (c.useLimits) {
    EXPECT_LE(highest, 30.5f);
  }
}

// A long arm with little inertia: the solver alone would let it swing to about -60 degrees.
INSTANTIATE_TEST_SUITE_P(Limits, Hinge,
                         ::testing::Values(HingeCase{"Limited", true, -30.5f, -29}, HingeCase{"Free", false, -360, -80}),
                         [](const auto& info) { return std::string(info.param.name); });

class Joints : public ::testing::Test {
 protected:
  test::TestWorld world;
};

TEST_F(Joints, DistanceJointHoldsItsLengthUntilSwitchedOff) {
  test::LoadObjects(world, R"([{"name": "Weight", "transform": {"position": [3, 0, 0]}, "components": [
    {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.1},
    {"type": "DistanceJoint2D", "connectedAnchor": [0, 0]}]}])");
  auto* joint = Get<DistanceJoint2D>("Weight");
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02);
    ASSERT_NEAR(DistanceFromOrigin("Weight"), 3, 0.01f) << "step " << i;
    lowest = std::min(lowest, GameObject::Find("Weight")->transform()->position().y);
  }
  EXPECT_EQ(joint->distance, 3);  // measured when the joint was made
  EXPECT_LT(lowest, -2.95f);      // it swung through the bottom

  joint->SetEnabled(false);
  EXPECT_FALSE(joint->isActive());
  float farthest = 0;
  for (int i = 0; i < 75; ++i) {
    world.Step(0.02);
    farthest = std::max(farthest, DistanceFromOrigin("Weight"));
  }
  EXPECT_GT(farthest, 3.5f);  // free of the joint, it flies and falls away
}

TEST_F(Joints, RopeOnlyLimitsTheLongestDistance) {
  test::LoadObjects(world, R"([{"name": "Weight", "transform": {"position": [0, -1, 0]}, "components": [
    {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.1},
    {"type": "DistanceJoint2D", "autoConfigureDistance": false, "distance": 3, "maxDistanceOnly": true}]}])");
  float farthest = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02);
    farthest = std::max(farthest, DistanceFromOrigin("Weight"));
  }
  EXPECT_LE(farthest, 3.05f);
  EXPECT_NEAR(DistanceFromOrigin("Weight"), 3, 0.05f);  // it fell until the rope went taut
  // Shortening the rope on the live joint pulls the weight up.
  Get<DistanceJoint2D>("Weight")->distance = 2;
  world.Advance(1.0, 0.02);
  EXPECT_NEAR(DistanceFromOrigin("Weight"), 2, 0.05f);
}

struct SpringCase {
  const char* name;
  float dampingRatio;
  float nearestAtLeast, nearestBelow;  // bounds of the nearest approach to the anchor
};

class Spring : public ::testing::TestWithParam<SpringCase> {
 protected:
  test::TestWorld world;
};

TEST_P(Spring, PullsTowardsItsRestLength) {
  const SpringCase& c = GetParam();
  test::LoadObjects(world, R"([{"name": "Weight", "transform": {"position": [2, 0, 0]}, "components": [
    {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.1},
    {"type": "SpringJoint2D", "autoConfigureDistance": false,
     "distance": 1, "frequency": 2, "dampingRatio": )" + std::to_string(c.dampingRatio) + R"(}]}])");
  float nearest = 10;
  for (int i = 0; i < 150; ++i) {
    world.Step(0.02);
    nearest = std::min(nearest, DistanceFromOrigin("Weight"));
  }
  EXPECT_GE(nearest, c.nearestAtLeast);
  EXPECT_LT(nearest, c.nearestBelow);
  if (c.dampingRatio >= 1) {
    EXPECT_NEAR(DistanceFromOrigin("Weight"), 1, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Damping, Spring,
                         ::testing::Values(SpringCase{"Critical", 1, 0.97f, 1.05f}, SpringCase{"Undamped", 0, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joints, ChainOfCopiesConnectedAtRunTime) {
  test::LoadObjects(world, R"([{"name": "Hose", "children": [{"name": "Seg0", "components": [
    {"type": "Rigidbody2D", "mass": 100, "linearDrag": 2}, {"type": "CircleCollider2D", "radius": 0.05},
    {"type": "HingeJoint2D"}, {"type": "DistanceJoint2D", "enabled": false}]}]}])");
  GameObject* previous = GameObject::Find("Hose/Seg0");
  std::vector<GameObject*> segments{previous};
  for (int i = 1; i <= 5; ++i) {
    GameObject* copy = Instantiate(previous, previous->transform()->parent());
    copy->SetName("Seg" + std::to_string(i));
    auto* body = previous->GetComponent<Rigidbody2D>();
    copy->GetComponent<HingeJoint2D>()->connectedBody = body;
    copy->transform()->SetPosition(previous->transform()->position() + Vector3{0.5f, 0, 0});
    auto* distance = copy->GetComponent<DistanceJoint2D>();
    distance->SetEnabled(true);
    distance->connectedBody = body;
    copy->GetComponent<Rigidbody2D>()->mass = 1;
    segments.push_back(copy);
    previous = copy;
  }
  world.Advance(3.0, 0.02);
  for (std::size_t i = 1; i < segments.size(); ++i) {
    Vector3 a = segments[i - 1]->transform()->position(), b = segments[i]->transform()->position();
    EXPECT_NEAR(Vector2::Distance(a, b), 0.5f, 0.02f) << "segment " << i;
    auto* hinge = segments[i]->GetComponent<HingeJoint2D>();
    EXPECT_TRUE(hinge->isActive());
    EXPECT_EQ(hinge->connectedBody.Get(), segments[i - 1]->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(segments[i]->GetComponent<DistanceJoint2D>()->distance, 0.5f, 1e-4f);
  }
  EXPECT_NEAR(segments[0]->transform()->position().y, 0, 0.02f);  // pinned to the world
  EXPECT_LT(segments.back()->transform()->position().y, -1.5f);    // the rest hangs down
}

}  // namespace
}  // namespace engine
