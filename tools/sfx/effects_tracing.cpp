// The tracing book's effect: the burst of little stars over the win dialog.
#include "tools/sfx/effects_tracing.h"

#include <cmath>

#include "tools/sfx/oscillator.h"
#include "tools/sfx/random.h"
#include "tools/sfx/voices.h"

namespace sound {

// A soft "pop" as the stars fly out, then a shower of high bells falling in pitch as the stars
// fall, thinning out over a second: quieter than the stars of the dialog, which follow it.
RawEffect StarsBurst() {
  Track t = MakeTrack(1.6);
  Random random(SeedFor("StarsBurst"));
  Tone pop;
  pop.startHz = 420.0;
  pop.endHz = 1500.0;
  pop.glide = 0.08;
  pop.attack = 0.004;
  pop.decay = 0.07;
  pop.length = 0.12;
  pop.amp = 0.25f;
  AddTone(t, 0.0, pop);
  for (int i = 0; i < 26; ++i) {
    const double u = static_cast<double>(i) / 26.0;
    const double at = 0.04 + 0.85 * u + 0.03 * random.Uniform();
    // From about 6 kHz down to 2.5 kHz, with a little scatter.
    const double hz = 6000.0 * std::pow(2500.0 / 6000.0, u) * random.Range(0.92f, 1.08f);
    AddBell(t, at, hz, (0.22f - 0.14f * static_cast<float>(u)) * random.Range(0.7f, 1.0f), 0.09, 0.3);
  }
  Soften(t, 9000.0);
  AddReverb(t, 0.25f, 0.5, 0.4);
  return {std::move(t), 0};
}

}  // namespace sound
