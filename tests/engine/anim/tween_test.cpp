// Tweens on the injected clock: values along the easing curve, delays, callbacks, loops,
// ownership (killed with their object), replacing a running move, sequences and routines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"  // before engine.h, which needs it complete
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

using test::Receiver;

// Checks tweens by starting them on a small test object, stepping a test world in fixed frames and
// comparing the fields that were written with values worked out by hand. SetUp gives each test its
// own object with a transform and a Receiver, and the tests reach these through raw pointers,
// which must not be used once the object is destroyed. Steps drives the clock, so a tween is set
// up first and the frames are run after it. Handles are kept to ask whether a tween is still
// active. The parameterised suite runs the same check over several targets, while the other tests
// cover delays, callbacks, ownership, loops and sequences.
class Tweens : public ::testing::Test {
 public:
  void SetUp() override {
    go = GameObject::Create("Piece");
    t = go->transform();
    r = go->AddComponent<Receiver>();
  }
  // With the default frame of 0.1 s, n frames make n tenths of a second, and the expected values
  // below are worked out from that.
  void Steps(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  test::TestWorld world;
  GameObject* go = nullptr;
  Transform* t = nullptr;
  Receiver* r = nullptr;
};

// A tween of 1 s from 0 to 10 on each kind of target, read back after 0.3 s and at the end.
struct KindCase {
  // Used in failure messages and as the suffix of the test name, so it must be unique and hold
  // only characters gtest accepts there.
  const char* name;
  // The cases are built before any fixture exists, so both functions receive the running fixture
  // as an argument instead of capturing one.
  std::function<TweenHandle(Tweens&)> start;
  std::function<float(Tweens&)> read;
};

// Tweens already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class TweenKinds : public Tweens, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKinds, FollowTheEaseAndEndExactlyOnTheTarget) {
  const KindCase& k = GetParam();
  for (Ease::Type ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce}) {
    // All the easings share one fixture, so a tween left over from a failed pass must not go on
    // writing to the target of the next.
    Tween::KillAll();
    // Every target starts at 0 (scale is set by its case).
    t->SetLocalPosition({});
    t->SetLocalRotation(0);
    r->fill = 0;
    // Only alpha starts at 0, since the Fade case reads back the alpha alone.
    r->tint = Color{1, 1, 1, 0};
    TweenHandle h = k.start(*this).SetEase(ease);
    ASSERT_TRUE(h.IsActive()) << k.name;
    Steps(3);
    // Three frames are 0.3 of the 1 s duration. Linear gives 3, and OutQuad gives 10 x (1 - 0.7 x
    // 0.7) = 5.1.
    EXPECT_NEAR(k.read(*this), 10 * Ease::Evaluate(ease, 0.3f), 2e-4f) << k.name << " " << Ease::Name(ease);
    Steps(7);
    // The comparison is exact, so rounding left over from the curve would fail here, also for
    // easings that overshoot or bounce on the way.
    EXPECT_EQ(k.read(*this), 10.0f) << k.name << " " << Ease::Name(ease);
    EXPECT_FALSE(h.IsActive());
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryTarget, TweenKinds,
    ::testing::Values(
        KindCase{"Move", [](Tweens& f) { return Tween::Move(f.t, {10, 0, 0}, 1); },
                 [](Tweens& f) { return f.t->position().x; }},
        KindCase{"MoveLocal", [](Tweens& f) { return Tween::MoveLocal(f.t, {0, 10, 0}, 1); },
                 [](Tweens& f) { return f.t->localPosition().y; }},
        KindCase{"Scale", [](Tweens& f) { f.t->SetLocalScale({0, 0, 0}); return Tween::Scale(f.t, {10, 10, 10}, 1); },
                 [](Tweens& f) { return f.t->localScale().z; }},
        KindCase{"RotateLocal", [](Tweens& f) { return Tween::RotateLocal(f.t, 10, 1); },
                 [](Tweens& f) { return f.t->localRotation(); }},
        KindCase{"Field", [](Tweens& f) { return Tween::Field(f.r, "fill", 10, 1); }, [](Tweens& f) { return f.r->fill; }},
        KindCase{"Fade", [](Tweens& f) { return Tween::Fade(f.r, 10, 1, "tint"); }, [](Tweens& f) { return f.r->tint.a; }},
        KindCase{"To", [](Tweens& f) {
                   // The getter and setter keep a reference to the fixture, which outlives the
                   // frames stepped in the test body.
                   return Tween::To(f.go, [&f] { return f.r->fill; }, [&f](float v) { f.r->fill = v; }, 10, 1);
                 },
                 [](Tweens& f) { return f.r->fill; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweens, TheDelayIsWaitedAndTheStartIsReadAfterIt) {
  TweenHandle h = Tween::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Steps(3);
  EXPECT_EQ(t->localPosition().x, 0);
  // At 0.3 s the delay still has 0.2 s to run, so this position has to become the start of the
  // move.
  t->SetLocalPosition({4, 0, 0});  // moved during the delay
  Steps(2);
  Steps(5);  // halfway through the move
  // Halfway from 4 to 10 is 7. A start read when the tween was made would give 5.
  EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-4f);
  // One second has passed since the tween was made, but the 0.5 s of delay is not counted.
  EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-5f);
  Steps(5);
  EXPECT_EQ(t->localPosition().x, 10.0f);
}

TEST_F(Tweens, OnCompleteRunsOnceAndNeverAfterKill) {
  int done = 0, killed = 0;
  Tween::Field(r, "fill", 1, 0.3f).OnComplete([&] { ++done; });
  TweenHandle k = Tween::Field(r, "level", 5, 0.3f).OnComplete([&] { ++killed; });
  world.Step(0.1);
  EXPECT_EQ(r->level, 3) << "int fields take the rounded value (5 x OutQuad(1/3) = 2.78)";
  k.Kill();
  EXPECT_FALSE(k.IsActive());
  // One more second takes both 0.3 s tweens well past their end, so a late callback or write would
  // show.
  Steps(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(killed, 0);
  EXPECT_EQ(r->level, 3) << "killed: no further writes";

  int completed = 0;
  // Ten seconds is far longer than the test runs, so only Complete can bring this tween to its
  // end.
  TweenHandle c = Tween::Field(r, "fill", 8, 10).OnComplete([&] { ++completed; });
  world.Step(0.1);
  c.Complete();
  EXPECT_EQ(r->fill, 8) << "Complete jumps to the end";
  EXPECT_EQ(completed, 1);
  // The tween has already finished, so a second Complete must not run the callback again.
  c.Complete();
  Steps(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, DestroyingTheObjectKillsItsTweensWithoutCallbacks) {
  int calls = 0;
  TweenHandle move = Tween::MoveLocal(t, {10, 0, 0}, 1).OnComplete([&] { ++calls; });
  // The setter counts too, so calls rises with each write and not just on completion.
  TweenHandle owned = Tween::To(go, [] { return 0.0f; }, [&](float) { ++calls; }, 1, 1);
  GameObject* other = GameObject::Create("Other");
  auto* otherReceiver = other->AddComponent<Receiver>();
  TweenHandle fade = Tween::Fade(otherReceiver, 0, 1, "tint");
  Steps(3);
  // Only the component is destroyed. The handle is checked with no frame in between, and the next
  // check shows that its object lives on.
  world.engine().DestroyImmediate(otherReceiver);
  EXPECT_FALSE(fade.IsActive()) << "inactive at once when the tweened component is gone";
  EXPECT_NE(Handle<GameObject>(other).Get(), nullptr);
  Destroy(go);  // at the end of the next frame
  world.Step(0.1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(owned.IsActive());
  // The setter has already run in the first frames, so the count is compared with this value and
  // not with 0.
  int before = calls;
  // Both tweens lasted 1 s, so 1.2 s more covers the moment at which they would have completed.
  Steps(12);
  EXPECT_EQ(calls, before) << "no write and no callback after the owner died";
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, ReplaceRunningKillsTheOtherMoveOfTheSameTarget) {
  TweenHandle first = Tween::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
  TweenHandle scale = Tween::Scale(t, {2, 2, 2}, 1);
  Steps(5);
  // Move and MoveLocal count as the same kind here. The first move has reached x = 5 by now, which
  // is also the new target x, so a later change in x could only come from the first one.
  Tween::Move(t, {5, 4, 0}, 0.3f).SetEase(Ease::Linear).ReplaceRunning();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(scale.IsActive()) << "another kind on the same object is left alone";
  Steps(6);  // the second ends at 0.8 s; the first would have pushed x on to 10 by 1.0 s
  EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f);
  EXPECT_EQ(t->localPosition().y, 4.0f);

  // Without the flag both run, and the newer one wins each frame.
  TweenHandle a = Tween::MoveLocal(t, {1, 1, 0}, 1);
  TweenHandle b = Tween::MoveLocal(t, {-1, -1, 0}, 1);
  world.Step(0.1);
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
}

TEST_F(Tweens, AMoveReissuedEveryFrameStillMakesHeadway) {
  // Each frame's Update replaces the running move with a fresh 1 s move to the same target.
  struct Chaser : Component {
    // Each new move must start from the current position and advance in the frame that made it. If
    // it waited a frame, the next Update would replace it first and the object would never move.
    void Update() override { Tween::MoveLocal(transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).ReplaceRunning(); }
  };
  GameObject* s = GameObject::Create("Chaser");
  s->AddComponent<Chaser>();
  world.Step(0.1);
  EXPECT_NEAR(s->transform()->localPosition().x, 1.0f, 1e-4f) << "made in Update, it advanced in the same frame";
  world.Step(0.1);
  // The second move covers a tenth of the 9 units left: 1 + 0.9 = 1.9.
  EXPECT_NEAR(s->transform()->localPosition().x, 1.9f, 1e-4f) << "a tenth of the way left, again";
  EXPECT_EQ(Tween::ActiveCount(), 1);

  // A tween made by a callback inside the animation phase waits for the next frame.
  float v = 0;
  // A duration of 0 ends this tween in the next frame, so its callback makes the second tween
  // while tweens are being advanced.
  Tween::To(nullptr, [] { return 0.0f; }, [](float) {}, 1, 0).OnComplete([&] {
    Tween::To(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear);
  });
  world.Step(0.1);
  EXPECT_EQ(v, 0.0f);
  world.Step(0.1);
  EXPECT_NEAR(v, 0.1f, 1e-5f);
}

TEST_F(Tweens, LoopsRestartOrGoBackAndForth) {
  TweenHandle yoyo = Tween::MoveLocal(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Steps(3);  // 0.3 s: going out
  // 0.3 s of a 0.5 s loop is 0.6 of the way out, so x is 6. At 0.7 s the way back is 0.4 done,
  // which gives 6 again.
  EXPECT_NEAR(t->localPosition().x, 6.0f, 1e-4f);
  Steps(4);  // 0.7 s: coming back
  EXPECT_NEAR(t->localPosition().x, 6.0f, 1e-4f);
  Steps(3);
  EXPECT_EQ(t->localPosition().x, 0.0f) << "an even number of yoyo loops ends at the start";
  EXPECT_FALSE(yoyo.IsActive());

  int done = 0;
  // Three loops of 0.2 s end at 0.6 s. OnComplete belongs to the whole run, so it fires once and
  // not once per loop.
  Tween::Field(r, "fill", 1, 0.2f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
  Steps(5);  // 0.5 s: the middle of the third loop
  EXPECT_NEAR(r->fill, 0.5f, 1e-4f);
  Steps(5);
  EXPECT_EQ(r->fill, 1.0f);
  EXPECT_EQ(done, 1);

  TweenHandle forever = Tween::RotateLocal(t, 90, 0.25f, RotateMode::Full).SetLoops(-1);
  // Five seconds are twenty loops of 0.25 s, and the tween must still be active after them.
  Steps(50);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(Tweens, RotationsTakeTheShorterWayUnlessToldOtherwise) {
  t->SetLocalRotation(350);
  Tween::RotateLocal(t, 10, 1).SetEase(Ease::Linear);
  Steps(5);
  // The angle is not wrapped into 0..360 while it turns: 350 plus half of the 20 degrees gives
  // 360, not 0.
  EXPECT_NEAR(t->localRotation(), 360.0f, 1e-3f) << "350 -> 10 passes through 360, not 180";
  t->SetLocalRotation(0);
  // The first rotation is only half done, so it has to be replaced or both would write the angle.
  // Full keeps both turns of the 720, where the shorter way would be no turn at all.
  Tween::RotateLocal(t, 720, 1, RotateMode::Full).SetEase(Ease::Linear).ReplaceRunning();
  Steps(5);
  EXPECT_NEAR(t->localRotation(), 360.0f, 1e-3f);
}

TEST_F(Tweens, UnscaledTweensRunWhileTheGameIsPaused) {
  TweenHandle scaled = Tween::Field(r, "fill", 1, 1).SetEase(Ease::Linear);
  Tween::Scale(t, {3, 3, 3}, 1).SetEase(Ease::Linear).SetUpdate(true);
  // The scale is a static value, so it is set back to 1 right after the paused frames.
  Time::timeScale = 0;
  Steps(5);
  Time::timeScale = 1;
  EXPECT_EQ(r->fill, 0.0f);
  // The scale starts at 1 and is halfway to 3 after 0.5 s, which gives 2.
  EXPECT_NEAR(t->localScale().x, 2.0f, 1e-4f);
  EXPECT_TRUE(scaled.IsActive());
}

TEST_F(Tweens, SequencesPlayTheirPartsInOrder) {
  std::vector<std::string> log;
  TweenHandle seq = Tween::Sequence(go);
  // The first move takes 0 to 1 s with the field tween joined from 0 to 0.5 s. The interval lasts
  // until 1.5 s, the callback runs there, and the last move takes 1.5 to 2.5 s.
  seq.Append(Tween::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("moved"); }))
      .Join(Tween::Field(r, "fill", 2, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("called@" + std::to_string(static_cast<int>(Time::time * 10 + 0.5))); })
      .Append(Tween::MoveLocal(t, {10, 6, 0}, 1).SetEase(Ease::Linear))
      .OnComplete([&] { log.push_back("sequence"); });
  Steps(3);
  EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
  // 0.3 s of 0.5 s is 0.6 of the way to 2, so 1.2.
  EXPECT_NEAR(r->fill, 1.2f, 1e-4f) << "joined: runs alongside the first move";
  Steps(7);
  EXPECT_EQ(t->localPosition().x, 10.0f);
  EXPECT_EQ(r->fill, 2.0f);
  Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "called@15"}));
  EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-4f) << "the last move starts after the interval";
  Steps(5);
  EXPECT_NEAR(t->localPosition().y, 3.0f, 1e-4f) << "its start was read when it began";
  Steps(5);
  EXPECT_EQ(t->localPosition().y, 6.0f);
  EXPECT_EQ(log.back(), "sequence");
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, ASequenceDiesWithItsOwnerAndTakesItsPartsAlong) {
  int calls = 0;
  TweenHandle part = Tween::Field(r, "fill", 1, 1);
  TweenHandle seq = Tween::Sequence(go).Append(part).AppendCallback([&] { ++calls; });
  Steps(3);
  Destroy(go);
  // The callback was due at 1 s. The frames go on to 1.8 s, so one that survived would have raised
  // calls.
  Steps(15);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(part.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, ARoutineCanAwaitATween) {
  struct Waiter : Component {
    std::vector<std::string> log;
    Routine Run() {
      // The handle is a local of the coroutine, so it is kept in the coroutine frame while the
      // routine is suspended.
      TweenHandle h = Tween::MoveLocal(transform(), {1, 0, 0}, 0.5f);
      co_await h.WaitForCompletion();
      log.push_back("after " + std::to_string(static_cast<int>(Time::time * 100 + 0.5)));
    }
  };
  GameObject* w = GameObject::Create("Waiter");
  auto* waiter = w->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Run());
  // At 0.4 s the move has 0.1 s left, so the routine must still be waiting. The move ends in the
  // fifth frame and the routine goes on in the sixth, at 0.6 s.
  Steps(4);
  EXPECT_TRUE(waiter->log.empty());
  Steps(2);
  EXPECT_EQ(waiter->log, std::vector<std::string>{"after 60"}) << "resumed the frame after the tween ended";
}

TEST_F(Tweens, BadTargetsAreRefusedWithAnInactiveHandle) {
  Log::Capture log;
  EXPECT_FALSE(Tween::Field(r, "label", 1, 1).IsActive()) << "a text field is not a number";
  EXPECT_FALSE(Tween::Field(r, "missing", 1, 1).IsActive());
  EXPECT_FALSE(Tween::MoveAnchored(t, {1, 1}, 1).IsActive()) << "a plain transform has no anchored position";
  EXPECT_FALSE(Tween::Fade(go, "Nothing", 0, 1).IsActive());
  EXPECT_FALSE(Tween::Move(nullptr, {}, 1).IsActive());
  // Each of the five refused calls must be logged. More entries are accepted.
  EXPECT_GE(log.Entries().size(), 5u);
  TweenHandle empty;
  empty.SetEase(Ease::InQuad).SetDelay(1).Kill();  // calls on an empty handle do nothing
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(Tweens, KillByOwnerCountsAndCanComplete) {
  Tween::Field(r, "fill", 3, 1);
  Tween::Scale(t, {2, 2, 2}, 1);
  Tween::To(nullptr, [] { return 0.0f; }, [](float) {}, 1, 1);
  // Tweens on the object's components count as its own, here one on the Receiver and one on the
  // transform. Passing true writes their end values at once, so the checks need no frame in
  // between.
  EXPECT_EQ(Tween::Kill(go, true), 2);
  EXPECT_EQ(r->fill, 3.0f);
  EXPECT_EQ(t->localScale().x, 2.0f);
  EXPECT_EQ(Tween::ActiveCount(), 1) << "the tween without an owner lives on";
}

}  // namespace
}  // namespace engine
