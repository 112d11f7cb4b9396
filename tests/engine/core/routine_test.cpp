// Routines of every wait kind, timed calls and messages by name, on the injected clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Holds a routine for each kind of wait. They report through log, and the tests compare its
// entries with the frames they stepped.
class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;
  int calls = 0;
  int lastArg = 0;

  // Adds the frame number, so "end@2" says both what ran and in which frame.
  void Mark(std::string what) { log.push_back(what + "@" + std::to_string(Time::frameCount)); }

  // The part before the wait runs inside StartCoroutine, so "begin" carries the frame of the
  // start. WaitRealtime has no such mark, and its first entry already means that it ended.
  Routine WaitSeconds(float s) {
    Mark("begin");
    co_await WaitForSeconds{s};
    Mark("end");
  }
  Routine WaitRealtime(float s) {
    co_await WaitForSecondsRealtime{s};
    Mark("end");
  }
  Routine FrameByFrame() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      Mark("frame");
    }
  }
  Routine AtEndOfFrame() {
    co_await EndOfFrame{};
    Mark("eof");
    // This wait begins while the end of a frame is being handled, and must last until the next
    // frame's end instead of resuming in the same pass.
    co_await EndOfFrame{};
    Mark("eof");
  }
  Routine FixedSteps() {
    co_await NextFixedStep{};
    Mark("fixed");
  }
  // Taken by value, so the routine owns a share for as long as it is suspended; the lambda holds
  // another.
  Routine UntilShared(std::shared_ptr<bool> done) {
    auto isDone = [done] { return *done; };  // named: see WaitUntil
    co_await WaitUntil{isDone};
    Mark("shared");
  }
  Routine UntilFlag() {
    // Captures this, so the condition may only be evaluated while the component lives. Routines
    // ending with their owner is what keeps that true.
    co_await WaitUntil{[this] { return flag; }};
    Mark("flag");
  }
  Routine Child() {
    Mark("child-begin");
    co_await WaitForSeconds{0.1f};
    Mark("child-end");
  }
  Routine Parent() {
    // The child starts at once, within the parent's own start, and the parent resumes in the frame
    // in which the child ends.
    co_await Child();
    Mark("parent-after");
  }
  // Never returns by itself, which suits the tests that stop a routine from outside. The wait
  // inside the loop is what hands control back to the engine.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      Mark("tick");
    }
  }
  void Ping() { ++calls; }
  void Take(int v) { lastArg = v; ++calls; }
};
// Only what the tests call by name is listed. The other routines are started by passing the
// routine object itself.
BRAMBLET_REGISTER(Runner, "Test.Runner", Component) {
  t.Method("Ping", &Runner::Ping);
  t.Method("Take", &Runner::Take);
  t.Method("Forever", &Runner::Forever);
  t.Method("WaitSeconds", &Runner::WaitSeconds);
}

class Routines : public ::testing::Test {
 protected:
  // A new object for each runner, so hiding or destroying one leaves the others alone.
  Runner* Make() { return GameObject::Create("R")->AddComponent<Runner>(); }
  test::TestWorld world;
};

TEST_F(Routines, ZeroSecondsStillWaitsForTheNextFrame) {
  // Moves the frame count to 1, so the expected entries can tell the starting frame from the next.
  world.Step();
  Runner* r = Make();
  r->StartCoroutine(r->WaitSeconds(0));
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin@1"}));
  world.Step();
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin@1", "end@2"}));
}

TEST_F(Routines, SecondsFollowScaledTimeAndRealtimeIgnoresTheScale) {
  Runner* r = Make();
  r->StartCoroutine(r->WaitSeconds(0.5f));
  Runner* real = Make();
  real->StartCoroutine(real->WaitRealtime(0.5f));
  Time::timeScale = 0.5f;
  // The scaled wait has logged only its "begin", while the single entry of the real-time one is
  // its "end". Another 0.5 s brings scaled time to the full 0.5 s.
  world.Advance(0.5, 0.1);  // 0.25 s of scaled time, 0.5 s real
  EXPECT_EQ(r->log.size(), 1u);
  EXPECT_EQ(real->log.size(), 1u);
  world.Advance(0.5, 0.1);
  EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(Routines, NextFrameEndOfFrameAndFixedStep) {
  // Fills half of a fixed step of 0.02 s, so the first one falls into the following frame,
  // together with the other waits.
  world.Step(0.01);
  Runner* r = Make();
  r->StartCoroutine(r->FrameByFrame());
  r->StartCoroutine(r->AtEndOfFrame());
  r->StartCoroutine(r->FixedSteps());
  world.Step(0.01);  // 0.02 accumulated: the first fixed step, before Update
  world.Step(0.01);
  world.Step(0.01);
  // Within a frame: fixed steps, then the frame pass after Update, then the end of the frame.
  EXPECT_EQ(r->log, (std::vector<std::string>{"fixed@2", "frame@2", "eof@2", "frame@3", "eof@3", "frame@4"}));
}

TEST_F(Routines, ConditionIsCheckedEachFrame) {
  Runner* r = Make();
  r->StartCoroutine(r->UntilFlag());
  world.Advance(0.1);
  EXPECT_TRUE(r->log.empty());
  r->flag = true;
  world.Step();
  EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(Routines, AConditionOwningACaptureKeepsItsCountsRight) {
  Runner* r = Make();
  auto done = std::make_shared<bool>(false);
  r->StartCoroutine(r->UntilShared(done));
  world.Step();
  EXPECT_GT(done.use_count(), 1);
  *done = true;
  world.Step();
  EXPECT_EQ(r->log.size(), 1u);
  // A higher count would mean a copy was leaked, a lower one that a copy was released twice.
  EXPECT_EQ(done.use_count(), 1) << "the routine's copies are gone, each exactly once";
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
  Runner* r = Make();
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->log.size(), 1u) << "the child runs at once";
  world.Advance(0.2, 0.05);
  ASSERT_EQ(r->log.size(), 3u);
  EXPECT_EQ(r->log[1].substr(0, 9), "child-end");
  EXPECT_EQ(r->log[2].substr(0, 12), "parent-after");
  // "child-end@" has 10 characters and "parent-after@" has 13, so what is left of both entries is
  // the frame number.
  EXPECT_EQ(r->log[1].substr(10), r->log[2].substr(13)) << "the parent goes on in the same frame";
}

TEST_F(Routines, HidingTheObjectStopsItsRoutinesAndShowingDoesNotRestartThem) {
  Runner* r = Make();
  r->StartCoroutine(r->Forever());
  world.Step();
  world.Step();
  std::size_t ticks = r->log.size();
  r->gameObject()->SetActive(false);
  world.Step();
  r->gameObject()->SetActive(true);
  world.Step();
  EXPECT_EQ(r->log.size(), ticks);
  // The routine is gone from the scheduler, not just paused, which is why showing the object again
  // brings no more ticks.
  EXPECT_EQ(world.engine().routines().Count(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
  Runner* r = Make();
  r->StartCoroutine(r->Forever());
  Destroy(r->gameObject());
  // The destruction takes place at the end of this frame and must take the suspended routine with
  // it.
  world.Step();
  EXPECT_EQ(world.engine().routines().Count(), 0u);
  world.Step();  // no resumption of a dead frame (ASan would see it)
}

TEST_F(Routines, StartAndStopByName) {
  Runner* r = Make();
  Coroutine a = r->StartCoroutine("Forever");
  EXPECT_TRUE(a);
  r->StartCoroutine("Forever");
  // The Value becomes the float parameter of WaitSeconds, so this also covers starting by name
  // with an argument.
  r->StartCoroutine("WaitSeconds", Value{1.0f});
  EXPECT_EQ(world.engine().routines().Count(), 3u);
  r->StopCoroutine("Forever");
  // Stopping by name ended both copies of Forever and left WaitSeconds running.
  EXPECT_EQ(world.engine().routines().Count(), 1u);
  r->StopAllCoroutines();
  EXPECT_EQ(world.engine().routines().Count(), 0u);
  Log::Capture capture;
  // An unknown name gives a handle that tests as false, and the name appears in the log.
  EXPECT_FALSE(r->StartCoroutine("NoSuchRoutine"));
  EXPECT_TRUE(capture.Contains("NoSuchRoutine"));
}

TEST_F(Routines, InvokeOnceRepeatingAndCancel) {
  Runner* r = Make();
  r->Invoke("Ping", 0.3f);
  // 0.25 s is short of the 0.3 s delay; the next 0.1 s passes it. The full second after that would
  // show any repeat.
  world.Advance(0.25, 0.05);
  EXPECT_EQ(r->calls, 0);
  world.Advance(0.1, 0.05);
  EXPECT_EQ(r->calls, 1);
  world.Advance(1.0, 0.05);
  EXPECT_EQ(r->calls, 1) << "once";

  r->calls = 0;
  r->InvokeRepeating("Ping", 0.1f, 0.2f);  // at 0.1, 0.3, 0.5 ...
  EXPECT_TRUE(r->IsInvoking("Ping"));
  // 0.55 s takes in the calls at 0.1, 0.3 and 0.5 s and stops short of the one at 0.7 s.
  world.Advance(0.55, 0.05);
  EXPECT_EQ(r->calls, 3);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking("Ping"));
  world.Advance(1.0, 0.05);
  EXPECT_EQ(r->calls, 3);
}

TEST_F(Routines, InvokeWithZeroDelayWaitsForTheNextFrame) {
  Runner* r = Make();
  world.Step();
  // As with a wait of zero seconds, no delay still means the next frame and never a call from
  // inside Invoke.
  r->Invoke("Ping", 0);
  EXPECT_EQ(r->calls, 0);
  world.Step();
  EXPECT_EQ(r->calls, 1);
}

TEST_F(Routines, TimedCallsEndWithTheirComponent) {
  Runner* r = Make();
  // Due again every 0.05 s, so a call that outlived the object would have many chances to fire in
  // the 0.5 s below.
  r->InvokeRepeating("Ping", 0, 0.05f);
  Destroy(r->gameObject());
  world.Advance(0.5);  // would crash or be seen by ASan if the call outlived its owner
  SUCCEED();
}

TEST_F(Routines, MessagesReachEveryReceiverAndAMissingOneIsFine) {
  Runner* r = Make();
  // A second receiver on the same object: the message must not stop at the first component that
  // has the method.
  auto* second = r->gameObject()->AddComponent<Runner>();
  Log::Capture capture;
  r->SendMessage("Take", Value{7});
  EXPECT_EQ(r->lastArg, 7);
  EXPECT_EQ(second->lastArg, 7);
  r->SendMessage("NobodyListens");
  // Only the error level is ruled out; a quieter message about the missing receiver would pass.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "NobodyListens"));
}

}  // namespace
}  // namespace engine
