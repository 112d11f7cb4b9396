/*
 * Both recipes mix noise and bubbles into a track and add the reverb last, so that it covers every
 * voice. FoamSpot returns a period of 0, while WaterRun returns one period's length with a track
 * of two.
 */
#include "tools/sfx/effects_carwash.h"

#include "tools/sfx/filter.h"
#include "tools/sfx/random.h"
#include "tools/sfx/voices.h"

namespace sound {

RawEffect FoamSpot() {
  Track t = MakeTrack(0.4);
  AddBubble(t, 0.0, 210.0, 1.9, 0.12, 0.9f);
  AddBubble(t, 0.035, 330.0, 1.7, 0.09, 0.6f);
  AddBubble(t, 0.07, 460.0, 1.5, 0.07, 0.35f);
  NoiseBurst fizz;
  fizz.colour = NoiseColour::Pink;
  fizz.mode = FilterMode::Band;
  fizz.cutoff = Curve{{0.0, 3200.0}, {0.2, 2200.0}};
  fizz.q = 0.8;
  fizz.level = Curve{{0.0, 0.0}, {0.02, 1.0}, {0.22, 0.0}};
  fizz.length = 0.22;
  fizz.amp = 0.18f;
  fizz.seed = SeedFor("FoamSpot");
  AddNoise(t, 0.0, fizz);
  AddReverb(t, 0.15f, 0.3, 0.55);
  return {std::move(t), 0};
}

RawEffect WaterRun() {
  const double period = 2.0;
  const std::size_t frames = FrameAt(period);
  Track t(2 * frames, 0.0f);
  NoiseBurst trickle;
  trickle.colour = NoiseColour::Pink;
  trickle.mode = FilterMode::Low;
  trickle.cutoff = Curve{{0.0, 1400.0}};
  trickle.level = Curve{{0.0, 1.0}};
  trickle.length = 2 * period;
  trickle.amp = 0.5f;
  trickle.seed = SeedFor("WaterRun");
  trickle.period = frames;
  // This comes to 1.5 Hz, three whole cycles in the 2 s period, so the wobble is at the same phase
  // on both sides of the seam.
  trickle.wobbleHz = 1.0 / period * 3;
  trickle.wobbleDepth = 0.35;
  AddNoise(t, 0.0, trickle);
  // One bubble every third of a second, from 0 to about 3.67 s: six in each period.
  for (int k = 0; k < 12; ++k) AddBubble(t, period * (k / 6.0), 600.0 + 90.0 * (k % 5), 1.6, 0.05, 0.25f);
  AddReverb(t, 0.12f, 0.3, 0.6);
  return {std::move(t), frames};
}

}  // namespace sound
