// The drawing pad's effect: the page wiped clean after the child says yes to Clear.
#include "tools/sfx/effects_drawpad.h"

#include "tools/sfx/filter.h"
#include "tools/sfx/oscillator.h"
#include "tools/sfx/random.h"
#include "tools/sfx/voices.h"

namespace sound {

// A soft paper swish (band-passed pink noise sweeping up and fading) followed by a rising
// three-note sparkle: a fresh page.
RawEffect PadClear() {
  Track t = MakeTrack(1.1);
  NoiseBurst swish;
  swish.colour = NoiseColour::Pink;
  swish.mode = FilterMode::Band;
  swish.cutoff = Curve{{0.0, 700.0}, {0.32, 3200.0}};
  swish.q = 1.1;
  swish.level = Curve{{0.0, 0.0}, {0.08, 1.0}, {0.24, 0.7}, {0.36, 0.0}};
  swish.length = 0.36;
  swish.amp = 0.55f;
  swish.seed = SeedFor("padClear");
  AddNoise(t, 0.0, swish);
  const double notes[] = {1318.5, 1661.2, 1975.5};  // E6, G#6, B6
  for (int i = 0; i < 3; ++i) {
    Tone bell;
    bell.startHz = bell.endHz = notes[i];
    bell.attack = 0.003;
    bell.decay = 0.12;
    bell.length = 0.45;
    bell.amp = 0.32f;
    AddTone(t, 0.26 + 0.07 * i, bell);
    Tone shine = bell;
    shine.wave = Wave::Triangle;
    shine.startHz = shine.endHz = notes[i] * 2.0;
    shine.amp = 0.06f;
    shine.lowpassHz = 6000.0;
    AddTone(t, 0.26 + 0.07 * i, shine);
  }
  AddReverb(t, 0.2f, 0.4, 0.5);
  return {std::move(t), 0};
}

}  // namespace sound
