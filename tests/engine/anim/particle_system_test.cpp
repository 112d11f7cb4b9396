// Particle systems on the injected clock: emission counts (rate and bursts), the playing
// states (stop, pause, clear, simulate), motion and spaces, the pool limit, seeded repeats,
// scene authoring and drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"  // before engine.h, which needs it complete
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

// Most tests here count particles, so the fixture takes away whatever would blur a count: chance,
// automatic starts, early deaths and emission nobody asked for.
class Particles : public ::testing::Test {
 protected:
  // A system that emits nothing by itself until a test says so, with long-lived particles.
  ParticleSystem* Make(const char* name = "Sparks", bool play = true) {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    // The system starts only through Play below or through the test itself. With play false it has
    // never run, which is what the Simulate tests begin from.
    ps->playOnAwake = false;
    ps->useAutoRandomSeed = false;
    // Each system made here gets the same seed, which is also what lets two of them be compared
    // particle by particle.
    ps->randomSeed = 7;
    ps->startLifetime = 5;
    ps->emission.rateOverTime = 0;
    if (play) ps->Play();
    return ps;
  }
  void Steps(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  test::TestWorld world;
};

TEST_F(Particles, RateOverTimeEmitsExactlyThatManyPerSecond) {
  ParticleSystem* ps = Make();
  ps->emission.rateOverTime = 10;
  Steps(10);
  EXPECT_EQ(ps->particleCount(), 10);
  // One frame of 1/60 s is worth only a sixth of a particle. The fraction has to be carried from
  // frame to frame, or these 60 frames would not add up to 10.
  Steps(60, 1.0 / 60.0);
  EXPECT_EQ(ps->particleCount(), 20) << "the count does not depend on the frame length";
  // Two seconds have passed in total, so no particle can be older than that.
  for (const auto& p : ps->particles()) EXPECT_LT(p.age, 2.0f + 1e-4f);
  EXPECT_GT(ps->particles().front().age, ps->particles().back().age) << "oldest first";
}

TEST_F(Particles, BurstsFireExactlyAtTheirTimesAndAgainEachCycle) {
  ParticleSystem* ps = Make();
  ps->duration = 2;
  // A burst is time, count, cycles and interval. The second one fires 5 particles three times, at
  // 0.5, 0.6 and 0.7. The lifetime of 5 s outlasts the test, so the counts below only ever add up.
  ps->emission.bursts = {{0, 30, 1, 0.01f}, {0.5f, 5, 3, 0.1f}};
  world.Step(0.1);
  EXPECT_EQ(ps->particleCount(), 30);
  Steps(3);
  EXPECT_EQ(ps->particleCount(), 30);
  world.Step(0.1);  // 0.5
  EXPECT_EQ(ps->particleCount(), 35);
  // The frame from 0.5 to 0.75 holds two repeats of the second burst, and both must fire: 35 + 2 *
  // 5 = 45.
  world.Step(0.25);  // 0.75 passes 0.6 and 0.7
  EXPECT_EQ(ps->particleCount(), 45);
  Steps(12);  // 1.95
  EXPECT_EQ(ps->particleCount(), 45);
  // The clock goes from 1.95 to 2.05 and wraps at the duration of 2 to 0.05. The burst at 0 lies
  // inside that frame and adds its 30 again.
  world.Step(0.1);  // a new cycle at 2.0
  EXPECT_EQ(ps->particleCount(), 75);
  EXPECT_NEAR(ps->time(), 0.05f, 1e-4f);
}

TEST_F(Particles, StopKeepsTheLiveParticlesUntilTheyDie) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 1;
  ps->emission.rateOverTime = 20;
  Steps(5);
  ASSERT_EQ(ps->particleCount(), 10);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "playing while its particles live";
  // 1.1 s after the start, the particles from the first moments have outlived their 1 s and the
  // later ones have not.
  Steps(6);  // the oldest are 1.05 s old now
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), 10) << "no new ones, the oldest have died";
  // Now 1.9 s have passed. The last particle was emitted by 0.5 s and was gone by 1.5 s, and with
  // it the system turns from playing to stopped.
  Steps(8);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 10) << "Play starts a new cycle";
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, ClearEmptiesAndPauseFreezesUntilPlay) {
  ParticleSystem* ps = Make();
  ps->emission.rateOverTime = 10;
  ps->startSpeed = 2;
  Steps(5);
  ps->Pause();
  // Positions are copied out because the particles themselves are what must not change; they are
  // compared exactly, since a paused system may not move them at all.
  std::vector<Vector2> frozen;
  for (const auto& p : ps->particles()) frozen.push_back(p.position);
  Steps(5);
  ASSERT_EQ(static_cast<std::size_t>(ps->particleCount()), frozen.size());
  for (std::size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(ps->particles()[i].position, frozen[i]);
  EXPECT_TRUE(ps->isPaused());
  ps->Play();
  EXPECT_FALSE(ps->isPaused());
  // Five particles were alive at the pause and one frame at 10 per second adds the sixth. A
  // restart would have left only one.
  world.Step(0.1);
  EXPECT_EQ(ps->particleCount(), 6) << "resumed where it was";
  EXPECT_NE(ps->particles()[0].position, frozen[0]);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "Clear changes nothing else";
  // Emission simply goes on after Clear, two particles in 0.2 s, without another Play.
  Steps(2);
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(Particles, SimulateRunsAtOnceAndLeavesTheSystemPaused) {
  ParticleSystem* ps = Make("Leaves", false);
  ps->emission.rateOverTime = 10;
  ps->startSpeed = 1;
  ps->shape.shapeType = ParticleShapeType::Box;
  // The emissions fall at 0.1, 0.2 and so on up to 0.5, so the first particle has lived 0.4 s when
  // the call returns. No frame of the world is needed.
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_NEAR(ps->particles()[0].age, 0.4f, 1e-4f);
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 5) << "paused after simulating";
  ps->Simulate(0.2f);  // from a restart again
  EXPECT_EQ(ps->particleCount(), 2);
  // The third argument turns the restart off: the 0.2 s are added to the 0.2 s already simulated,
  // giving 4 particles instead of 2 again.
  ps->Simulate(0.2f, true, false);  // and on from there
  EXPECT_EQ(ps->particleCount(), 4);
  // Play goes on from the simulated state, so one more frame makes five.
  ps->Play();
  Steps(1);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(Particles, ChildrenFollowTheCallUnlessToldOtherwise) {
  ParticleSystem* parent = Make("Parent", false);
  ParticleSystem* child = Make("Child", false);
  child->transform()->SetParent(parent->transform());
  parent->emission.bursts = {{0, 3, 1, 0.01f}};
  child->emission.bursts = {{0, 4, 1, 0.01f}};
  // The second argument keeps the call to the parent alone. Left out, the call restarts and runs
  // the child as well, and Clear reaches it too.
  parent->Simulate(0.05f, false);
  EXPECT_EQ(parent->particleCount(), 3);
  EXPECT_EQ(child->particleCount(), 0);
  parent->Simulate(0.05f);
  EXPECT_EQ(child->particleCount(), 4);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(Particles, GravityDragAndShapesMoveParticlesAsDescribed) {
  ParticleSystem* ps = Make();
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  ps->Emit(1);
  // Ten frames of 0.1 s make one second of gravity, so the velocity along y ends at -9.81.
  Steps(10);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 1e-3f);

  ParticleSystem* cone = Make("Cone");
  cone->startSpeed = 3;
  cone->shape.shapeType = ParticleShapeType::Cone;
  cone->shape.angle = 20;
  cone->shape.radius = 0.5f;
  cone->shape.rotation = 90;  // facing -x
  // Emit adds the particles at once and no frame follows, so the checks see the starting positions
  // and velocities.
  cone->Emit(200);
  for (const auto& p : cone->particles()) {
    float angle = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;  // about ±180
    // Angles around the -x direction jump between 180 and -180. Measuring from 180 with the
    // absolute value avoids the jump: 170 and -170 both lie 10 degrees off the facing.
    float fromFacing = 180 - std::fabs(angle);
    EXPECT_LE(fromFacing, 20.0f + 1e-3f);
    EXPECT_NEAR(p.velocity.Length(), 3, 1e-4f);
    EXPECT_NEAR(p.position.x, 0, 1e-5f) << "the base runs across the facing";
    EXPECT_LE(std::fabs(p.position.y), 0.5f + 1e-5f);
  }

  ParticleSystem* ring = Make("Ring");
  ring->shape.shapeType = ParticleShapeType::Circle;
  ring->shape.radius = 2;
  ring->shape.emitFromEdge = true;
  ring->startSpeed = 1;
  ring->Emit(50);
  for (const auto& p : ring->particles()) {
    EXPECT_NEAR(p.position.Length(), 2, 1e-4f);
    // The outward direction has length 1 and so has the velocity, so their dot product is 1 only
    // when both point the same way.
    EXPECT_NEAR(Vector2::Dot(p.position.Normalized(), p.velocity), 1, 1e-4f) << "moving outwards";
  }

  ParticleSystem* slow = Make("Slow");
  slow->startSpeed = 4;
  slow->drag = 0.5f;
  slow->Emit(1);
  Steps(10);
  // Each frame of 0.1 s multiplies the speed by 1 - 0.5 * 0.1 = 0.95. Ten of them leave about 2.39
  // of the 4; with another frame length the expected value would change.
  EXPECT_NEAR(slow->particles()[0].velocity.Length(), 4 * std::pow(0.95f, 10), 1e-3f);
}

TEST_F(Particles, LocalParticlesFollowTheObjectWorldOnesStayBehind) {
  ParticleSystem* local = Make("Local");
  ParticleSystem* world_ = Make("World");
  world_->simulationSpace = ParticleSimulationSpace::World;
  for (ParticleSystem* ps : {local, world_}) {
    ps->startSpeed = 0;
    ps->shape.shapeType = ParticleShapeType::Point;
    ps->transform()->SetPosition({1, 1, 0});
    ps->Emit(1);
  }
  EXPECT_EQ(world_->particles()[0].position, (Vector2{1, 1})) << "emitted at the object's world position";
  EXPECT_EQ(local->particles()[0].position, (Vector2{0, 0}));
  // Only the objects move, since the particles have no speed. The local one is carried along to x
  // = 5, while the world one stays where it was emitted at x = 1.
  for (ParticleSystem* ps : {local, world_}) ps->transform()->SetPosition({5, 1, 0});
  world.Step(0.1);
  Rect lb = local->WorldBounds(), wb = world_->WorldBounds();
  EXPECT_NEAR(lb.center().x, 5, 1e-4f);
  EXPECT_NEAR(wb.center().x, 1, 1e-4f);
}

TEST_F(Particles, ThePoolLimitsTheCountAndSeedsRepeatExactly) {
  ParticleSystem* a = Make("A");
  a->maxParticles = 20;
  a->emission.bursts = {{0, 50, 1, 0.01f}};
  // The burst asks for 50 and the pool takes 20; the rest are dropped.
  world.Step(0.1);
  EXPECT_EQ(a->particleCount(), 20);

  ParticleSystem* b = Make("B", false);
  ParticleSystem* c = Make("C", false);
  for (ParticleSystem* ps : {b, c}) {
    // Ranges and two colours make the systems draw random numbers for each particle. With equal
    // seeds, settings and calls, b and c have to draw the same ones in the same order.
    ps->startSpeed = {1, 5};
    ps->startSize = {0.1f, 0.4f};
    ps->startColor = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    ps->shape.shapeType = ParticleShapeType::Circle;
    ps->emission.rateOverTime = 30;
    ps->Simulate(1);
  }
  ASSERT_EQ(b->particleCount(), 30);
  ASSERT_EQ(c->particleCount(), 30);
  // Guards the comparison: if all particles were alike, b and c would match even without any
  // randomness.
  bool varied = false;
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(b->particles()[i].position, c->particles()[i].position);
    EXPECT_EQ(b->particles()[i].startColor, c->particles()[i].startColor);
    varied |= b->particles()[i].startSize != b->particles()[0].startSize;
    EXPECT_GE(b->particles()[i].startSize, 0.1f);
    EXPECT_LE(b->particles()[i].startSize, 0.4f);
    // Both colours have no green, so a blend of them has none either, whatever the random factor
    // is.
    EXPECT_EQ(b->particles()[i].startColor.g, 0) << "a blend between the two colours";
  }
  EXPECT_TRUE(varied);
}

TEST_F(Particles, AOneShotSystemStopsWhenItsLastParticleDies) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.3f;
  ps->emission.rateOverTime = 10;
  // Particles come at 0.1, 0.2, 0.3, 0.4 and 0.5. At 0.5 s the first two are 0.4 and 0.3 s old,
  // and an age equal to the lifetime already counts as dead, which leaves 3.
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 3) << "0.3 s of life: the ones of the first 0.2 s are gone";
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  // The last one, emitted at 0.5, reaches its 0.3 s at 0.8. Only then does the system stop
  // playing, though emission ended earlier.
  Steps(3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 2;
  ps->startSize = 2;
  ps->startColor = Color{1, 0.5f, 0, 1};
  ps->sizeOverLifetime.enabled = true;  // 1 → 0 over life
  ps->colorOverLifetime.enabled = true;  // alpha 1 → 0
  ps->Emit(1);
  // After 0.5 s of a 2 s life the curves are read at 0.25, giving 0.75. They scale the start
  // values: size 2 * 0.75 = 1.5 and alpha 1 * 0.75, while green keeps its 0.5.
  Steps(5);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(ps->ParticleSize(p), 1.5f, 1e-4f);
  Color c = ps->ParticleColor(p);
  EXPECT_NEAR(c.a, 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
}

TEST_F(Particles, HidingClearsAndShowingPlaysOnAwake) {
  ParticleSystem* ps = Make();
  // The system is already playing, so this setting first matters when the object is shown again.
  ps->playOnAwake = true;
  ps->emission.rateOverTime = 10;
  Steps(3);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  Steps(3);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // Three frames give three particles: neither those from before hiding nor the time spent hidden
  // count.
  Steps(3);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(Particles, SceneFilesAuthorEveryModule) {
  // The file uses the different ways to write a value: a range as a list or as min and max, a
  // single number, and a colour as a hex string or as a list. Curves are lists of time and value
  // pairs.
  world.WriteContent("scenes/Wash.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "psExhaustSmoke", "components": [{"type": "ParticleSystem", "duration": 2, "looping": false,
      "playOnAwake": false, "startLifetime": [1, 2], "startSpeed": {"min": 0.5, "max": 1.5}, "startSize": 0.3,
      "startColor": {"min": "#ffffff", "max": [0.5, 0.5, 0.5, 0.5]}, "gravityModifier": -0.1,
      "simulationSpace": "World", "maxParticles": 64, "sortingLayerName": "Foreground", "sortingOrder": 4,
      "emission": {"enabled": false, "rateOverTime": 12, "bursts": [{"time": 0.5, "count": 8, "cycles": 2, "interval": 0.2}]},
      "shape": {"shapeType": "Box", "boxSize": [2, 0.5], "rotation": -90},
      "sizeOverLifetime": {"enabled": true, "size": [[0, 0.5], [1, 2]]},
      "colorOverLifetime": {"enabled": true, "color": {"alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}},
      "blendMode": "Additive"}]}]})");
  world.LoadScene("Wash");
  GameObject* go = world.Find("psExhaustSmoke");
  ASSERT_NE(go, nullptr);
  auto* ps = go->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->looping);
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 2);
  EXPECT_FLOAT_EQ(ps->startSpeed.min, 0.5f);
  EXPECT_FLOAT_EQ(ps->startColor.max.a, 0.5f);
  EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
  EXPECT_EQ(ps->sortingLayerName, "Foreground");
  EXPECT_EQ(ps->sortingOrder, 4);
  EXPECT_FALSE(ps->emission.enabled);
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].cycles, 2);
  EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Box);
  EXPECT_EQ(ps->shape.boxSize, (Vector2{2, 0.5f}));
  // Halfway from 0.5 to 2 is 1.25, and the alpha from 1 to 0 stands at 0.75 after a quarter.
  EXPECT_NEAR(ps->sizeOverLifetime.size.Evaluate(0.5f), 1.25f, 1e-5f);
  EXPECT_NEAR(ps->colorOverLifetime.color.Evaluate(0.25f).a, 0.75f, 1e-5f);
  EXPECT_EQ(ps->blendMode, BlendMode::Additive);
  EXPECT_FALSE(ps->isPlaying());

  // The wash turns the emission on when the vehicle drives out.
  ps->Play();
  // The system plays for 0.5 s with its emission module off, so neither the rate nor the burst at
  // 0.5 may add anything.
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 0) << "emission is off";
  // The switch takes effect while playing, without another Play. At 0.8 s the system is still
  // inside its single 2 s cycle, so it can emit.
  ps->emission.enabled = true;
  Steps(3);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Particles, DrawingAddsOneQuadPerVisibleParticle) {
  ParticleSystem* ps = Make();
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->shape.shapeType = ParticleShapeType::Point;
  ps->transform()->SetPosition({3, 0, 0});
  ps->Emit(4);
  CameraView view;  // 10 pixels per unit, y flipped, origin at the surface's top left + (100, 100)
  view.worldToSurface = {10, 0, 0, -10, 100, 100};
  DrawList list;
  ps->Draw(list, view);
  // Four particles with four corners each make 16 vertices.
  ASSERT_EQ(list.vertices().size(), 16u);
  EXPECT_EQ(list.commands().size(), 1u) << "the quads merge into one batch";
  const DrawVertex& topLeft = list.vertices()[0];
  // The quad is centred on x = 3 and is 2 wide, so its left edge is at 2 and lands on 100 + 20 =
  // 120. Its top edge at y = 1 lands on 100 - 10 = 90.
  EXPECT_NEAR(topLeft.position.x, 100 + (3 - 1) * 10, 1e-3f);
  EXPECT_NEAR(topLeft.position.y, 100 - 1 * 10, 1e-3f) << "world up is surface up";
  EXPECT_NE(list.commands()[0].texture, nullptr) << "without a sprite: the soft dot";
  // The bounds must cover the whole quads from 2 to 4, not just the particle centres at 3.
  Rect b = ps->WorldBounds();
  EXPECT_LE(b.xMin(), 2.0f);
  EXPECT_GE(b.xMax(), 4.0f);
}

}  // namespace
}  // namespace engine
