// Bodies: falling on the injected clock, kinematic motion, transforms moved by game code,
// mass, constraints, the life of bodies with their components, and the editor fields.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/reflect/type_builder.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using test::Get;

// Counts the fixed steps that really ran, so the fall is worked out from the measured number and
// not from the number of frames asked for.
class StepCounter : public Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
// The registered name is what the scene text uses to add the component; the empty body declares no
// fields.
BRAMBLET_REGISTER(StepCounter, "Test.StepCounter", Component) {}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct FallCase {
  const char* name;
  float gravityScale;
  Vector2 gravity;
};

class Falling : public ::testing::TestWithParam<FallCase> {
 protected:
  test::TestWorld world;
};

TEST_P(Falling, DropsHalfGTSquaredOnTheFixedClock) {
  const FallCase& c = GetParam();
  test::LoadObjects(world, R"([{"name": "Ball", "transform": {"position": [1, 10, 0.5]}, "components": [
    {"type": "Rigidbody2D", "gravityScale": )" + std::to_string(c.gravityScale) + R"(},
    {"type": "CircleCollider2D", "radius": 0.25}, {"type": "Test.StepCounter"}]}])");
  // Set before the first step, so the ball falls under this gravity from the start.
  Physics2D::SetGravity(c.gravity);
  world.Step(0.02);  // the first frame starts components; the body is made in its step
  Transform* ball = GameObject::Find("Ball")->transform();
  float y0 = ball->position().y;
  auto* counter = Get<StepCounter>("Ball");
  int steps0 = counter->steps;
  for (int i = 0; i < 50; ++i) world.Step(0.02);
  int n = counter->steps - steps0;
  // Ends the test here if the count is off, since the figures below are derived from n.
  ASSERT_EQ(n, 50);
  float t = n * Time::fixedDeltaTime;
  float g = c.gravity.y * c.gravityScale;
  float expected = 0.5f * g * t * t;
  // The integrator is semi-implicit Euler: it runs ahead of the exact curve by g·t·dt/2.
  float tolerance = std::fabs(g) * t * Time::fixedDeltaTime + 1e-3f;
  // Measured from the end of the first step, when the ball already moved at g·dt.
  float dropped = ball->position().y - y0;
  float startSpeed = g * Time::fixedDeltaTime;
  // For Earth with 0.02 s steps, t = 1 and g = -9.81, so the expected drop is -4.905 - 0.196 =
  // -5.101. The stepped sum is g·dt²·(2 + 3 + ... + 51) = -5.199, which is 0.098 further and
  // within the tolerance of 0.197.
  EXPECT_NEAR(dropped, expected + startSpeed * t, tolerance) << "dropped " << dropped;
  // The extra step is the one taken before counting began: 51 steps in all, about -10.0 for Earth.
  EXPECT_NEAR(Get<Rigidbody2D>("Ball")->velocity().y, g * (t + Time::fixedDeltaTime), 1e-3f);
  EXPECT_EQ(ball->position().x, 1);
  EXPECT_EQ(ball->position().z, 0.5f);  // z is the transform's own
}

// HalfScale and Stronger change one factor each. Weightless makes g zero, which shrinks the
// tolerance to 0.001, so the ball has to stay where it is although the world has gravity.
INSTANTIATE_TEST_SUITE_P(Gravity, Falling,
                         ::testing::Values(FallCase{"Earth", 1, {0, -9.81f}}, FallCase{"HalfScale", 0.5f, {0, -9.81f}},
                                           FallCase{"Stronger", 1, {0, -20}}, FallCase{"Weightless", 0, {0, -9.81f}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Bodies : public ::testing::Test {
 protected:
  test::TestWorld world;
};

TEST_F(Bodies, KinematicMovesByItsVelocityOnly) {
  test::LoadObjects(world, R"([{"name": "Cart", "components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"}]}])");
  auto* rb = Get<Rigidbody2D>("Cart");
  rb->SetVelocity({2, 0});     // before the body exists: kept and applied when it is made
  rb->SetAngularVelocity(90);  // degrees per second
  // One second at 2 units and 90 degrees per second gives x = 2 and a quarter turn. The tight
  // bound on y shows that gravity does not pull a kinematic body.
  world.Advance(1.0, 0.02);
  Transform* t = GameObject::Find("Cart")->transform();
  EXPECT_NEAR(t->position().x, 2, 1e-3f);
  EXPECT_NEAR(t->position().y, 0, 1e-6f);
  EXPECT_NEAR(t->rotation(), 90, 1e-2f);
  EXPECT_EQ(rb->velocity(), (Vector2{2, 0}));
}

TEST_F(Bodies, TransformMovedByGameCodeTeleportsTheBody) {
  test::LoadObjects(world, R"([{"name": "Ball", "transform": {"position": [0, 10, 0]},
    "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}])");
  world.Advance(0.5, 0.02);
  auto* rb = Get<Rigidbody2D>("Ball");
  Vector2 v = rb->velocity();
  // Half a second of falling gives about -4.9. Without a clear speed here, the check that a
  // teleport keeps the velocity would prove nothing.
  ASSERT_LT(v.y, -4);
  Transform* t = GameObject::Find("Ball")->transform();
  t->SetPosition({5, 20, 0});
  t->SetRotation(30);
  world.Step(0.02);
  EXPECT_NEAR(t->position().x, 5, 1e-4f);
  // With v.y near -4.9, one more step makes it about -5.1, and 0.02 s of that moves the ball from
  // 20 to about 19.9. A velocity reset by the teleport would leave it at about 19.996.
  EXPECT_NEAR(t->position().y, 20 + (v.y - 9.81f * 0.02f) * 0.02f, 1e-3f);  // the velocity was kept
  EXPECT_NEAR(t->rotation(), 30, 1e-3f);

  // A parent's move carries a static collider along.
  test::LoadObjects(world, R"([{"name": "Rig", "children": [{"name": "Peg", "transform": {"position": [1, 0, 0]},
    "components": [{"type": "CircleCollider2D", "radius": 0.2}]}]}])", "Rig");
  GameObject::Find("Rig")->transform()->SetPosition({0, 3, 0});
  // Only the parent moved, so the peg's local (1, 0) is now (1, 3) in the world. No step runs in
  // between: the query itself must see the new place.
  EXPECT_EQ(test::NameOf(Physics2D::OverlapPoint({1, 3})), "Peg");
}

TEST_F(Bodies, MassSetsTheResponseToImpulses) {
  test::LoadObjects(world, R"([
    {"name": "Given", "components": [{"type": "Rigidbody2D", "mass": 2, "gravityScale": 0},
                                     {"type": "BoxCollider2D", "size": [2, 1], "density": 100}]},
    {"name": "Auto", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "Rigidbody2D", "useAutoMass": true, "gravityScale": 0},
                    {"type": "BoxCollider2D", "size": [2, 1], "density": 3}]}
  ])");
  // Impulses before the first step already see the bodies' shapes and masses.
  auto* given = Get<Rigidbody2D>("Given");
  auto* automatic = Get<Rigidbody2D>("Auto");
  // 4 / 2 = 2. By its density of 100 the box would weigh 200, so the speed below shows that the
  // given mass counts unless useAutoMass is set.
  given->AddForce({4, 0}, ForceMode2D::Impulse);
  automatic->AddForce({6, 0}, ForceMode2D::Impulse);  // 2 × 1 × 3 = mass 6
  EXPECT_NEAR(given->velocity().x, 2, 1e-4f);
  EXPECT_NEAR(automatic->velocity().x, 1, 1e-4f);
  // A box's inertia about its centre is m (w² + h²) / 12.
  EXPECT_NEAR(given->inertia(), 2 * (4 + 1) / 12.0f, 1e-3f);

  // Written straight to the field of a living body, and the very next impulse has to use it: 2 + 4
  // / 4 = 3. The inertia grows in step, from 10 / 12 to 20 / 12.
  given->mass = 4;
  given->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(given->velocity().x, 3, 1e-4f);
  EXPECT_NEAR(given->inertia(), 4 * (4 + 1) / 12.0f, 1e-3f);

  // A continuous force over one second of steps.
  automatic->SetVelocity({0, 0});
  // A force acts for one step only, so it is added anew before each: 50 × 0.02 s × 6 / mass 6 = a
  // speed of 1.
  for (int i = 0; i < 50; ++i) {
    automatic->AddForce({6, 0});
    world.Step(0.02);
  }
  EXPECT_NEAR(automatic->velocity().x, 1, 1e-3f);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
  test::LoadObjects(world, R"([
    {"name": "Slider", "components": [{"type": "Rigidbody2D", "constraints": "FreezePositionX"},
                                      {"type": "BoxCollider2D"}]},
    {"name": "Upright", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "Rigidbody2D", "constraints": "FreezeRotation", "gravityScale": 0},
                    {"type": "BoxCollider2D"}]}
  ])");
  world.Step(0.02);
  auto* slider = Get<Rigidbody2D>("Slider");
  auto* upright = Get<Rigidbody2D>("Upright");
  slider->AddForce({5, 0}, ForceMode2D::Impulse);
  upright->AddTorque(10, ForceMode2D::Impulse);
  // The push is applied half a unit to the right of the centre, so it lifts the box and would also
  // turn it if the rotation were free.
  upright->AddForceAtPosition({0, 1}, {5.5f, 0}, ForceMode2D::Impulse);
  world.Advance(0.5, 0.02);
  Transform* s = GameObject::Find("Slider")->transform();
  // Compared exactly: a frozen axis may not drift even by a rounding error.
  EXPECT_EQ(s->position().x, 0);
  EXPECT_LT(s->position().y, -0.5f);  // still falls
  EXPECT_EQ(GameObject::Find("Upright")->transform()->rotation(), 0);
  EXPECT_GT(GameObject::Find("Upright")->transform()->position().y, 0.2f);
  EXPECT_TRUE(upright->freezeRotation());

  // Frozen no more: the same push moves and turns.
  slider->constraints = RigidbodyConstraints2D::None;
  // One body is freed through the field and the other through the setter; both ways must reach
  // bodies that already exist.
  upright->SetFreezeRotation(false);
  world.Step(0.02);
  slider->AddForce({5, 0}, ForceMode2D::Impulse);
  upright->AddTorque(10, ForceMode2D::Impulse);
  world.Advance(0.2, 0.02);
  EXPECT_GT(s->position().x, 0.1f);
  EXPECT_NE(GameObject::Find("Upright")->transform()->rotation(), 0);
}

TEST_F(Bodies, BodiesLiveAndDieWithTheirComponents) {
  test::LoadObjects(world, R"([
    {"name": "A", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
    {"name": "B", "transform": {"position": [3, 0, 0]}, "components": [{"type": "BoxCollider2D"}]},
    {"name": "C", "transform": {"position": [6, 0, 0]}, "components": [{"type": "Rigidbody2D"}]}
  ])");
  PhysicsWorld* physics = PhysicsWorld::Current();
  ASSERT_NE(physics, nullptr);
  world.Step(0.02);
  EXPECT_EQ(physics->bodyCount(), 3);  // A, C and B's own static body
  GameObject::Find("C")->SetActive(false);
  // Checked without a step: switching an object off removes its body at once.
  EXPECT_EQ(physics->bodyCount(), 2);
  Get<Rigidbody2D>("A")->SetEnabled(false);  // A's collider becomes static, on a body of its own
  world.Step(0.02);
  // Still two, but not the same two: B's static body and the new static one that carries A's
  // collider.
  EXPECT_EQ(physics->bodyCount(), 2);
  EXPECT_EQ(Get<BoxCollider2D>("A")->attachedRigidbody(), nullptr);
  Get<Rigidbody2D>("A")->SetEnabled(true);
  world.Step(0.02);
  // Switching the Rigidbody2D on again takes the collider back from its static body.
  EXPECT_EQ(Get<BoxCollider2D>("A")->attachedRigidbody(), Get<Rigidbody2D>("A"));
  Destroy(GameObject::Find("B"));
  world.Step(0.02);
  // B took its static body with it, which leaves A's alone.
  EXPECT_EQ(physics->bodyCount(), 1);
  // Loading a scene without objects ends the last body too, again with no step in between.
  test::LoadObjects(world, R"([])", "Empty");
  EXPECT_EQ(physics->bodyCount(), 0);
}

TEST_F(Bodies, UnsimulatedBodiesStandStillAndAreNotFound) {
  test::LoadObjects(world, R"([{"name": "Ghost", "transform": {"position": [0, 5, 0]}, "components": [
    {"type": "Rigidbody2D", "simulated": false}, {"type": "BoxCollider2D"}]}])");
  world.Advance(0.5, 0.02);
  EXPECT_EQ(GameObject::Find("Ghost")->transform()->position().y, 5);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
  // Also a plain field write. The query right after it must find the body, although no step has
  // run since.
  Get<Rigidbody2D>("Ghost")->simulated = true;
  EXPECT_EQ(test::NameOf(Physics2D::OverlapPoint({0, 5})), "Ghost");
  world.Advance(0.5, 0.02);
  // Half a second of falling covers about 1.27 units, from 5 to roughly 3.7.
  EXPECT_LT(GameObject::Find("Ghost")->transform()->position().y, 4);
}

// Every type and field as a scene file writes them, and copies made by Instantiate.
TEST_F(Bodies, SceneFilesSetEveryField) {
  test::LoadObjects(world, R"([
    {"name": "Anchor", "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
    {"name": "Thing", "layer": 3, "transform": {"position": [1, 0, 0]}, "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "useAutoMass": false, "gravityScale": 0.5,
       "linearDrag": 0.1, "angularDrag": 0.2, "constraints": "FreezeRotation", "simulated": true,
       "sleepMode": "NeverSleep", "collisionDetectionMode": "Continuous"},
      {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, 0], "isTrigger": true, "density": 2,
       "friction": 0.7, "bounciness": 0.3},
      {"type": "CircleCollider2D", "radius": 0.75},
      {"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [0, 1]]]},
      {"type": "HingeJoint2D", "connectedBody": "Anchor", "anchor": [0.1, 0.2], "connectedAnchor": [1, 2],
       "autoConfigureConnectedAnchor": false, "useLimits": true, "limits": {"min": -10, "max": 20},
       "useMotor": true, "motor": {"motorSpeed": 45, "maxMotorTorque": 5}, "enableCollision": true},
      {"type": "DistanceJoint2D", "enabled": false, "distance": 2.5, "autoConfigureDistance": false,
       "maxDistanceOnly": true},
      {"type": "SpringJoint2D", "distance": 1.5, "autoConfigureDistance": false, "frequency": 3,
       "dampingRatio": 0.4}
    ]}
  ])");
  GameObject* thing = GameObject::Find("Thing");
  // Used on the loaded object and then on its copy, so a field that is read from the scene but
  // lost by Instantiate fails on the second call.
  auto check = [&](GameObject* go) {
    auto* rb = go->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass, 3);
    EXPECT_EQ(rb->gravityScale, 0.5f);
    EXPECT_EQ(rb->linearDrag, 0.1f);
    EXPECT_EQ(rb->angularDrag, 0.2f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->sleepMode, RigidbodySleepMode2D::NeverSleep);
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode2D::Continuous);
    auto* box = go->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vector2{2, 3}));
    EXPECT_EQ(box->offset, (Vector2{0.5f, 0}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->density, 2);
    EXPECT_EQ(box->friction, 0.7f);
    EXPECT_EQ(box->bounciness, 0.3f);
    EXPECT_EQ(go->GetComponent<CircleCollider2D>()->radius, 0.75f);
    EXPECT_EQ(go->GetComponent<PolygonCollider2D>()->paths.size(), 1u);
    auto* hinge = go->GetComponent<HingeJoint2D>();
    // The anchor is not part of the copied object, so the copy's joint must keep pointing at the
    // original and not at a copy or at nothing.
    EXPECT_EQ(hinge->connectedBody.Get(), Get<Rigidbody2D>("Anchor"));
    EXPECT_EQ(hinge->anchor, (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(hinge->connectedAnchor, (Vector2{1, 2}));
    EXPECT_FALSE(hinge->autoConfigureConnectedAnchor);
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_EQ(hinge->limits.min, -10);
    EXPECT_EQ(hinge->limits.max, 20);
    EXPECT_TRUE(hinge->useMotor);
    EXPECT_EQ(hinge->motor.motorSpeed, 45);
    EXPECT_EQ(hinge->motor.maxMotorTorque, 5);
    EXPECT_TRUE(hinge->enableCollision);
    auto* dist = go->GetComponent<DistanceJoint2D>();
    EXPECT_FALSE(dist->enabled());
    EXPECT_EQ(dist->distance, 2.5f);
    EXPECT_FALSE(dist->autoConfigureDistance);
    EXPECT_TRUE(dist->maxDistanceOnly);
    auto* spring = go->GetComponent<SpringJoint2D>();
    EXPECT_EQ(spring->distance, 1.5f);
    EXPECT_EQ(spring->frequency, 3);
    EXPECT_EQ(spring->dampingRatio, 0.4f);
  };
  check(thing);
  GameObject* copy = Instantiate(thing);
  check(copy);
  // The step gives the new copy's components the chance to start and the joints to be made before
  // their state is asked for.
  world.Step(0.02);
  EXPECT_TRUE(copy->GetComponent<HingeJoint2D>()->isActive());
  // Switched off in the scene text, and the copy keeps that, so no joint is at work here. The
  // spring below names no connected body and is active all the same.
  EXPECT_FALSE(copy->GetComponent<DistanceJoint2D>()->isActive());
  EXPECT_TRUE(copy->GetComponent<SpringJoint2D>()->isActive());
}

}  // namespace
}  // namespace engine
