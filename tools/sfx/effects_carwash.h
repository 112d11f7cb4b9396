#pragma once
// The car wash's own effects (see effects.h for the finishing rules).

#include "tools/sfx/effects.h"

namespace sound {

// A soft, wet squish of soap foam as the sponge lays a spot: two low bubbles and a short hiss.
RawEffect FoamSpot();
// The water sheet running down the body: a gentle trickle loop under the hose's jet.
RawEffect WaterRun();

}  // namespace sound
