#include "app/frame_pacer.h"

#include <algorithm>

namespace bramblet {

FramePacer::Wait FramePacer::After(const Frame& frame) {
  if (!sawFrame_ || frame.input) lastInput_ = frame.began;
  sawFrame_ = true;
  stillFrames_ = frame.drawn || frame.input || frame.loading ? 0 : stillFrames_ + 1;
  const double spent = std::max(0.0, frame.ended - frame.began);
  // The engine's clock stood at the frame's start: scheduled work is due that long after it.
  const double scheduled = std::max(kShortestGap, frame.scheduledIn + kLate - spent);
  Wait w;
  if (frame.hidden) {
    w.seconds = std::min(kHiddenWake, scheduled);
    w.untilEvent = true;
    return w;
  }
  if (stillFrames_ >= kStillFramesBeforeSleep) {
    w.seconds = std::min(kStillWake, scheduled);
    w.untilEvent = true;
    return w;
  }
  if (frame.drawn && !frame.input && !frame.loading && frame.began - lastInput_ >= kIdleMotionAfter) {
    // Idle motion: a lower rate, but scheduled work still runs on time and input wakes it.
    w.seconds = std::min(std::max(0.0, 1.0 / kIdleMotionRate - spent), scheduled);
    w.untilEvent = true;
    return w;
  }
  w.seconds = std::min(std::max(0.0, kFrameGap - spent), scheduled);
  return w;
}

}  // namespace bramblet
