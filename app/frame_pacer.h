#pragma once
// FramePacer: how long a window waits after each frame. Times are seconds of the real clock,
// passed in, so the rules are tested on an injected clock.
//
//  - Moving (the last frame was drawn, input arrived, or a scene load is on its way): the next
//    frame comes 1/60 s after the last one began (vsync may hold the present longer; without
//    it this is the cap), or as soon as scheduled work is due, so that a 0.05 s wait lasts
//    0.05 s and not the next multiple of a frame.
//  - Still (the last `kStillFramesBeforeSleep` frames drew nothing and no input came): the
//    window sleeps until an event arrives, or until the engine's next scheduled work (a timed
//    routine or call, a delayed destroy), or at most `kStillWake`, so that conditions polled
//    every frame (a routine's WaitUntil, a component's Update) are still looked at.
//  - Idle motion: a scene that keeps moving without anyone touching it (clouds, a mascot) runs
//    at `kIdleMotionRate` once no input has come for `kIdleMotionAfter`; the first input brings
//    the full rate back at once (the event wakes the wait).
//  - Hidden (minimised or covered): nothing is drawn; frames run only for scheduled work, at
//    most every `kHiddenWake`.

namespace bramblet {

class FramePacer {
 public:
  static constexpr double kFrameGap = 1.0 / 60.0;
  static constexpr int kStillFramesBeforeSleep = 2;
  static constexpr double kStillWake = 0.25;
  static constexpr double kIdleMotionAfter = 10.0;
  static constexpr double kIdleMotionRate = 0.5;  // frames a second (a full software frame costs ~3 % of a core)
  static constexpr double kHiddenWake = 1.0;
  // Scheduled work is woken for this much after its time (never before it), and never sooner
  // than kShortestGap after a frame.
  static constexpr double kLate = 0.0005;
  static constexpr double kShortestGap = 0.002;

  struct Frame {
    double began = 0;          // when the frame began
    double ended = 0;          // when it ended (drawing and presenting included)
    bool drawn = false;        // it drew something new
    bool input = false;        // input events were handled before it
    bool loading = false;      // a scene load is on its way (Engine::sceneLoadPending)
    bool hidden = false;       // the window is minimised or hidden
    double scheduledIn = 1e30; // Engine::SecondsUntilScheduledWork after it (from its start)
  };
  struct Wait {
    double seconds = 0;        // how long to wait from the frame's end (0: run the next at once)
    bool untilEvent = false;   // an event ends the wait early (a still or idle window)
  };

  Wait After(const Frame& frame);

  // Frames in a row that drew nothing without input.
  int stillFrames() const { return stillFrames_; }

 private:
  int stillFrames_ = 0;
  double lastInput_ = 0;
  bool sawFrame_ = false;
};

}  // namespace bramblet
