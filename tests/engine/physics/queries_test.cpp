// Point, circle and ray queries: which collider lies under a point, how shapes follow their
// transforms and fields between steps, and what a ray reports.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using test::Get;
using test::NameOf;

// Loads small scenes and compares what Physics2D queries return with the expected object names,
// where "-" stands for no collider. Each test gets its own world from the fixture, and Rays
// extends it with one scene shared by the ray tests. Many queries run with no step after a change,
// so they must see current transforms and fields by themselves. The switches queriesHitTriggers
// and queriesStartInColliders belong to Physics2D and not to the world, so a test that turns one
// off sets it back to true.
class Queries : public ::testing::Test {
 protected:
  test::TestWorld world;
};

// One of each shape, each placed so that a point that ignored the transform's scale, the
// collider's offset or a concave notch would be answered wrongly.
const char* kShapes = R"([
  {"name": "Box", "transform": {"position": [0, 0, 0], "rotation": 45, "scale": [2, 1, 1]},
   "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
  {"name": "Circle", "transform": {"position": [5, 0, 0]},
   "components": [{"type": "CircleCollider2D", "radius": 1, "offset": [0, 1]}]},
  {"name": "Poly", "transform": {"position": [10, 0, 0]},
   "components": [{"type": "PolygonCollider2D", "paths": [[[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]]}]},
  {"name": "Disabled", "transform": {"position": [20, 0, 0]},
   "components": [{"type": "BoxCollider2D", "enabled": false}]},
  {"name": "Hidden", "active": false, "transform": {"position": [25, 0, 0]},
   "components": [{"type": "BoxCollider2D"}]},
  {"name": "Layered", "layer": 8, "transform": {"position": [30, 0, 0]},
   "components": [{"type": "BoxCollider2D"}]},
  {"name": "Zone", "transform": {"position": [35, 0, 0]},
   "components": [{"type": "CircleCollider2D", "isTrigger": true}]}
])";

// The box is 2 by 1 after scaling, then turned by 45 degrees. (0.6, 0.6) lies 0.85 along its long
// axis, within the half length of 1 but beyond the unscaled 0.5. (0.6, -0.6) lies 0.85 along the
// short axis, past 0.5. The circle's centre is (5, 1), so (5, 1.9) is 0.9 from it and (5, -0.5) is
// 1.5 away.
TEST_F(Queries, ColliderUnderAPoint) {
  test::LoadObjects(world, kShapes);
  struct Case {
    Vector2 point;
    int mask;
    const char* expected;  // "-" for none
  } cases[] = {
      {{0.6f, 0.6f}, Physics2D::kAllLayers, "Box"},     // inside only because x is scaled by 2
      {{0.6f, -0.6f}, Physics2D::kAllLayers, "-"},      // outside the turned box's short side
      {{5, 1.9f}, Physics2D::kAllLayers, "Circle"},     // the circle sits one unit up
      {{5, -0.5f}, Physics2D::kAllLayers, "-"},         // would be inside without the offset
      {{10.5f, 1.5f}, Physics2D::kAllLayers, "Poly"},
      {{11.5f, 0.5f}, Physics2D::kAllLayers, "Poly"},
      {{11.5f, 1.5f}, Physics2D::kAllLayers, "-"},      // the L's notch
      {{20, 0}, Physics2D::kAllLayers, "-"},            // disabled collider
      {{25, 0}, Physics2D::kAllLayers, "-"},            // inactive object
      {{30, 0}, Physics2D::kAllLayers, "Layered"},
      {{30, 0}, ~(1 << 8), "-"},
      {{30, 0}, 1 << 8, "Layered"},
      {{0.6f, 0.6f}, 1 << 8, "-"},                      // Box is on layer 0
      {{35, 0}, Physics2D::kAllLayers, "Zone"},         // triggers are found by default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ") mask " << c.mask);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.point, c.mask)), c.expected);
    // A ray cast of zero length at a point answers the same way.
    RaycastHit2D hit = Physics2D::Raycast(c.point, {0, 0}, 0, c.mask);
    EXPECT_EQ(NameOf(hit.collider), c.expected);
    // Without a hit the collider is null, and its transform must not be read.
    if (hit) {
      EXPECT_EQ(hit.distance, 0);
      EXPECT_EQ(hit.point, c.point);
      EXPECT_EQ(hit.transform, hit.collider->transform());
    }
  }
  // The switch is global, so it has to be restored. The check in between is an EXPECT, which
  // carries on after a failure; a failing ASSERT would return and leave triggers hidden for later
  // tests.
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::OverlapPoint({35, 0}), nullptr);
  Physics2D::queriesHitTriggers = true;
}

TEST_F(Queries, QueriesSeeTransformsAndSwitchesChangedSinceTheLastStep) {
  test::LoadObjects(world, R"([{"name": "Box", "components": [{"type": "BoxCollider2D"}]}])");
  // Gives the physics world a step with the box at the origin, so the queries below would expose a
  // stale position.
  world.Step(0.02);
  GameObject* box = GameObject::Find("Box");
  ASSERT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Box");

  box->transform()->SetPosition({3, 0, 0});  // no step in between
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 0})), "Box");

  // Scaling works about the box's centre at x = 3, so it now spans 1 to 5. Unscaled it would end
  // at 3.5 and miss the point at 4.8.
  box->transform()->SetLocalScale({4, 1, 1});
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({4.8f, 0})), "Box");
  // The rectangle holds the lowest corner, then width and height.
  EXPECT_EQ(box->GetComponent<BoxCollider2D>()->bounds(), (Rect{1, -0.5f, 4, 1}));

  auto* collider = box->GetComponent<BoxCollider2D>();
  collider->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  // The collider's own test obeys the switch too, not just the search over the whole world.
  EXPECT_FALSE(collider->OverlapPoint({3, 0}));
  collider->SetEnabled(true);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 0})), "Box");
  EXPECT_TRUE(collider->OverlapPoint({3, 0}));
  // The collider itself stays enabled here; its inactive object alone takes it out of the queries.
  box->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
}

// A lower z counts as nearer: Front at -1, Middle at 0, Back at 1. The scene lists them in another
// order, so creation order alone would give a different answer. OverlapPoint returns the first
// entry of OverlapPointAll.
TEST_F(Queries, TopColliderIsTheNearestInZThenTheNewest) {
  test::LoadObjects(world, R"([
    {"name": "Back", "transform": {"position": [0, 0, 1]}, "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
    {"name": "Front", "transform": {"position": [0, 0, -1]}, "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
    {"name": "Middle", "components": [{"type": "CircleCollider2D", "radius": 3}]}
  ])");
  std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0.5f, 0.5f});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(NameOf(all[0]), "Front");
  EXPECT_EQ(NameOf(all[1]), "Middle");
  EXPECT_EQ(NameOf(all[2]), "Back");
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.5f, 0.5f})), "Front");

  // A collider made later at the same depth as another comes before it.
  GameObject* late = GameObject::Create("Late");
  late->transform()->SetPosition({0, 0, 1});
  late->AddComponent<BoxCollider2D>();
  // Late has the default size of 1 and reaches only 0.5 from its centre, so the probe moves inward
  // from (0.5, 0.5), which would be its very corner.
  all = Physics2D::OverlapPointAll({0.2f, 0.2f});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(NameOf(all[2]), "Late");
  EXPECT_EQ(NameOf(all[3]), "Back");
}

// The body is kinematic, so gravity does not move the ball from the origin during the steps and
// only the radius affects the answers.
TEST_F(Queries, CircleRadiusChangedAtRunTimeChangesHits) {
  test::LoadObjects(world, R"([{"name": "Ball", "components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 1}]}])");
  world.Step(0.02);
  auto* circle = Get<CircleCollider2D>("Ball");
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
  // The query circle reaches left to 3 - 1.5 = 1.5, while the ball ends at 1.
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 1.5f), nullptr);

  // A plain field write with no step after it, so the next query has to notice the new radius. The
  // circles now meet, as 2 + 1.5 is more than 3, while the query radius of 0.9 still falls short
  // at 2.9.
  circle->radius = 2;
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), circle);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 1.5f), circle);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.9f), nullptr);
  world.Step(0.02);
  EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), circle);

  // Shrinking must drop the old shape as well: 0.8 was inside at radius 2 and lies outside at 0.5.
  circle->radius = 0.5f;
  world.Step(0.02);
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}), circle);
  // The collider still belongs to its body after the radius changes.
  EXPECT_EQ(circle->attachedRigidbody(), Get<Rigidbody2D>("Ball"));
}

// Along the x axis Near spans 2.5 to 3.5, the trigger Ghost 4.4 to 4.6 and Far 5 to 7. Ball sits
// off that axis, so only the diagonal ray meets it.
class Rays : public Queries {
 protected:
  void SetUp() override {
    test::LoadObjects(world, R"([
      {"name": "Near", "transform": {"position": [3, 0, 0]}, "components": [{"type": "BoxCollider2D"}]},
      {"name": "Far", "transform": {"position": [6, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
      {"name": "Ghost", "transform": {"position": [4.5, 0, 0]},
       "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.2, 0.2]}]},
      {"name": "Ball", "transform": {"position": [5, 5, 0]}, "components": [{"type": "CircleCollider2D", "radius": 1}]}
    ])");
  }
};

TEST_F(Rays, FirstHitPointNormalAndDistance) {
  // The direction's length of 2 must not scale the result: the distance is 2.5 in world units and
  // the fraction is 2.5 / 10 = 0.25.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // the direction is normalised
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), "Near");
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.25f, 1e-4f);

  // Near's face is at 2.5, just past the end of this ray.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));  // ends short of the box
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {-1, 0}).collider), "-");

  RaycastHit2D endless = Physics2D::Raycast({0, 0}, {1, 0});
  EXPECT_EQ(NameOf(endless.collider), "Near");
  EXPECT_NEAR(endless.distance, 2.5f, 1e-4f);

  // Diagonally onto the circle: it meets the surface one radius short of the centre.
  RaycastHit2D ball = Physics2D::Raycast({0, 0}, {1, 1}, 20);
  EXPECT_EQ(NameOf(ball.collider), "Ball");
  // The centre is 5 * sqrt(2), about 7.07, from the origin, so the surface is met at about 6.07.
  // The normal points from the centre back towards the ray's start.
  EXPECT_NEAR(ball.distance, 5 * std::sqrt(2.0f) - 1, 1e-3f);
  EXPECT_NEAR(ball.normal.x, -std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(ball.normal.y, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(Rays, AllHitsNearestFirstAndRaysStartingInside) {
  // Distances run to the face where the ray enters, so Far, centred at 6 with a half width of 1,
  // is reported at 5. Ghost is included because triggers are found by default.
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(NameOf(hits[0].collider), "Near");
  EXPECT_EQ(NameOf(hits[1].collider), "Ghost");
  EXPECT_EQ(NameOf(hits[2].collider), "Far");
  EXPECT_NEAR(hits[1].distance, 4.4f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 5.0f, 1e-4f);

  // Starting inside Near: it is reported first, at the origin, facing against the ray.
  hits = Physics2D::RaycastAll({3, 0}, {1, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(NameOf(hits[0].collider), "Near");
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].normal, (Vector2{-1, 0}));
  EXPECT_EQ(NameOf(hits[2].collider), "Far");
  // Measured from the new origin: Far's face at 5 less the start at 3.
  EXPECT_NEAR(hits[2].distance, 2.0f, 1e-4f);

  Physics2D::queriesStartInColliders = false;
  // Near contains the start and is now skipped, which leaves the trigger as the first hit.
  EXPECT_EQ(NameOf(Physics2D::Raycast({3, 0}, {1, 0}, 20).collider), "Ghost");
  Physics2D::queriesStartInColliders = true;
  Physics2D::queriesHitTriggers = false;
  hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  // Restored before the ASSERT below, which would leave the test on a failure with the global
  // switch still off.
  Physics2D::queriesHitTriggers = true;
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(NameOf(hits[1].collider), "Far");
}

// Part has a collider but no body of its own, so it moves with the body on its parent and reports
// that one as attached.
TEST_F(Queries, ChildCollidersRideOnTheirBody) {
  test::LoadObjects(world, R"([{"name": "Body", "transform": {"position": [0, 5, 0]},
    "components": [{"type": "Rigidbody2D"}],
    "children": [{"name": "Part", "transform": {"position": [1, 0, 0]},
                  "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]}])");
  world.Advance(0.5, 0.02);
  Vector3 body = GameObject::Find("Body")->transform()->position();
  EXPECT_LT(body.y, 4.0f);  // it fell
  // The point is taken from where the body is now, so the test does not depend on the exact
  // distance fallen.
  Collider2D* hit = Physics2D::OverlapPoint({body.x + 1, body.y});
  EXPECT_EQ(NameOf(hit), "Part");
  // Stops the test here if nothing was hit, as the next line reads through the pointer.
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->attachedRigidbody(), Get<Rigidbody2D>("Body"));
  // Part started here. With the body below y = 4 and Part's half height of 0.25, its top is now
  // below 4.25.
  EXPECT_EQ(Physics2D::OverlapPoint({1, 5}), nullptr);
}

}  // namespace
}  // namespace engine
