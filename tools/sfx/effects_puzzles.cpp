/*
 * Three one-shot recipes, each layering its voices on a fresh track, then softening the mix and
 * adding reverb at the end, so both act on all the voices together. The seeds of the noise and of
 * the random scatter are constants.
 */
#include "tools/sfx/effects_puzzles.h"

#include <cmath>

#include "tools/sfx/filter.h"
#include "tools/sfx/random.h"

namespace sound {

RawEffect CreamSquirt() {
  Track t = MakeTrack(0.4);
  // The squeeze: pink noise through a band that opens and closes, like air and cream at the nozzle.
  NoiseBurst squeeze;
  squeeze.colour = NoiseColour::Pink;
  squeeze.mode = FilterMode::Band;
  squeeze.cutoff = Curve{{0.0, 500.0}, {0.08, 1400.0}, {0.22, 700.0}};
  squeeze.q = 1.6;
  squeeze.level = Curve{{0.0, 0.0}, {0.02, 1.0}, {0.16, 0.6}, {0.24, 0.0}};
  squeeze.length = 0.24;
  squeeze.amp = 0.7f;
  squeeze.seed = 1401;
  AddNoise(t, 0.0, squeeze);
  // A soft "plop" of the dollop landing.
  AddBubble(t, 0.13, 260.0, 1.5, 0.12, 0.5f);
  // Starts at 0.12 s, just before the bubble at 0.13 s and while the squeeze is still sounding, so
  // the layers overlap instead of following one another.
  Tone body;
  body.startHz = 180.0;
  body.endHz = 120.0;
  body.glide = 0.1;
  body.attack = 0.01;
  body.decay = 0.06;
  body.length = 0.18;
  body.amp = 0.35f;
  AddTone(t, 0.12, body);
  Soften(t, 5000.0);
  AddReverb(t, 0.12f, 0.25, 0.6);
  return {std::move(t), 0};
}

RawEffect PieceReturn() {
  Track t = MakeTrack(0.45);
  NoiseBurst swish;
  swish.colour = NoiseColour::White;
  swish.mode = FilterMode::Band;
  // The band falls over the same 0.3 s that the noise lasts, while the tone below drops from 660
  // to 392 Hz.
  swish.cutoff = Curve{{0.0, 2600.0}, {0.3, 900.0}};
  swish.q = 1.1;
  swish.level = Curve{{0.0, 0.0}, {0.05, 1.0}, {0.3, 0.0}};
  swish.length = 0.3;
  swish.amp = 0.45f;
  swish.seed = 2207;
  AddNoise(t, 0.0, swish);
  Tone slide;
  slide.wave = Wave::Triangle;
  slide.startHz = 660.0;
  slide.endHz = 392.0;
  slide.glide = 0.25;
  slide.attack = 0.01;
  slide.decay = 0.12;
  slide.length = 0.3;
  slide.amp = 0.3f;
  AddTone(t, 0.02, slide);
  Soften(t, 6000.0);
  AddReverb(t, 0.15f, 0.3, 0.5);
  return {std::move(t), 0};
}

RawEffect Sparkle() {
  Track t = MakeTrack(0.8);
  Random random(9011);
  // Note numbers, with 69 at 440 Hz and 12 to the octave: 88 gives 440 * 2^(19/12), about 1318.5
  // Hz, and 100 gives about 2637 Hz.
  static constexpr double notes[] = {88, 91, 95, 100};
  for (int i = 0; i < 4; ++i)
    AddBell(t, 0.045 * i, 440.0 * std::pow(2.0, (notes[i] - 69.0) / 12.0), 0.35f - 0.05f * i, 0.14, 0.5);
  for (int i = 0; i < 8; ++i) AddBell(t, 0.05 + 0.3 * random.Uniform(), random.Range(3500.0f, 6500.0f), 0.06f, 0.05, 0.2);
  Soften(t, 9000.0);
  AddReverb(t, 0.25f, 0.5, 0.4);
  return {std::move(t), 0};
}

}  // namespace sound
