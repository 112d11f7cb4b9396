// The window's waits between frames, on an injected clock: moving frames at 60 a second, a
// still screen asleep until an event or scheduled work, idle motion slowed after ten seconds
// without input and back at once with input, a hidden window waking only for scheduled work.
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace bramblet {
namespace {

using Frame = FramePacer::Frame;

// A frame that began at `t` and took 4 ms.
Frame At(double t, bool drawn, bool input = false) {
  Frame f;
  f.began = t;
  f.ended = t + 0.004;
  f.drawn = drawn;
  f.input = input;
  return f;
}

TEST(FramePacer, MovingFramesComeSixtyASecondAndStillOnesSleepUntilAnEvent) {
  FramePacer p;
  FramePacer::Wait w = p.After(At(0, true, true));
  EXPECT_FALSE(w.untilEvent);
  EXPECT_NEAR(w.seconds, 1.0 / 60 - 0.004, 1e-9) << "the gap counts from the frame's start";
  // One still frame is not yet a still screen (the frame after a change may still move).
  w = p.After(At(0.017, false));
  EXPECT_FALSE(w.untilEvent);
  w = p.After(At(0.034, false));
  EXPECT_TRUE(w.untilEvent);
  EXPECT_DOUBLE_EQ(w.seconds, FramePacer::kStillWake);
  // Input ends the still run at once.
  w = p.After(At(0.5, false, true));
  EXPECT_FALSE(w.untilEvent);
  EXPECT_EQ(p.stillFrames(), 0);
}

TEST(FramePacer, ScheduledWorkIsWokenOnTimeNeverEarlyAndNeverInABusyLoop) {
  struct Case {
    const char* name;
    bool still;
    double scheduledIn;
    double expect;
  };
  const Case cases[] = {
      // Due times count from the frame's start (the engine's clock); the frame took 4 ms.
      {"still, a routine due in 0.05 s", true, 0.05, 0.05 - 0.004 + FramePacer::kLate},
      {"still, nothing scheduled", true, 1e30, FramePacer::kStillWake},
      {"moving, a wait ending before the next frame", false, 0.008, 0.008 - 0.004 + FramePacer::kLate},
      {"moving, work due now", false, 0, FramePacer::kShortestGap},
      {"moving, work due later than a frame", false, 1.0, 1.0 / 60 - 0.004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer p;
    Frame f = At(0, !c.still, false);
    f.scheduledIn = c.scheduledIn;
    FramePacer::Wait w{};
    for (int i = 0; i < 3; ++i) {
      f.began = i * 0.02;
      f.ended = f.began + 0.004;
      w = p.After(f);
    }
    EXPECT_NEAR(w.seconds, c.expect, 1e-9);
  }
}

TEST(FramePacer, IdleMotionSlowsAfterTenSecondsWithoutInputAndInputRestoresTheRate) {
  FramePacer p;
  p.After(At(0, true, true));
  double t = 0;
  FramePacer::Wait w{};
  for (; t < FramePacer::kIdleMotionAfter - 0.02; t += 1.0 / 60) w = p.After(At(t, true));
  EXPECT_FALSE(w.untilEvent) << "under ten seconds: the full rate";
  EXPECT_LT(w.seconds, 1.0 / 60);
  w = p.After(At(FramePacer::kIdleMotionAfter + 0.1, true));
  EXPECT_TRUE(w.untilEvent) << "slowed, but input still wakes it";
  EXPECT_NEAR(w.seconds, 1.0 / FramePacer::kIdleMotionRate - 0.004, 1e-9);
  w = p.After(At(FramePacer::kIdleMotionAfter + 0.7, true, true));
  EXPECT_FALSE(w.untilEvent);
  EXPECT_LT(w.seconds, 1.0 / 60);
  // A scene load on its way is never slowed or put to sleep.
  Frame loading = At(FramePacer::kIdleMotionAfter * 3, false);
  loading.loading = true;
  for (int i = 0; i < 5; ++i) w = p.After(loading);
  EXPECT_FALSE(w.untilEvent);
}

TEST(FramePacer, AHiddenWindowWakesOnlyForScheduledWorkOrAnEvent) {
  FramePacer p;
  Frame f = At(0, false);
  f.hidden = true;
  FramePacer::Wait w = p.After(f);
  EXPECT_TRUE(w.untilEvent);
  EXPECT_DOUBLE_EQ(w.seconds, FramePacer::kHiddenWake);
  f.scheduledIn = 0.3;
  w = p.After(f);
  EXPECT_NEAR(w.seconds, 0.3 - 0.004 + FramePacer::kLate, 1e-9);
}

}  // namespace
}  // namespace bramblet
