#pragma once
// Gallery.FrameStats: a developer's readout in a Text on the same object — frames per second
// and milliseconds per frame (smoothed, unscaled) and the number of live game objects —
// rewritten twice a second so the label itself costs next to nothing.

#include "engine/core/component.h"

namespace bramblet::gallery {

class FrameStats : public engine::Component {
 public:
  float interval = 0.5f;  // seconds of unscaled time between rewrites

  void Update() override;

 private:
  double next_ = 0;
};

}  // namespace bramblet::gallery
