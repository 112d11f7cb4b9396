#pragma once
// The catalogue of sound effects the app plays, each a recipe for the synthesiser, and the
// finishing rules that make every file of the set alike (level, trims, fades, loops).

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/common/pcm.h"
#include "tools/sfx/voices.h"

namespace sound {

// What a recipe produces. A one-shot is a track of any length. A loop is a track holding at
// least two periods of a sound that repeats every `period` frames; its last period is kept, so
// the earlier one has let reverbs and filters settle and lets tails ring across the seam.
struct RawEffect {
  Track track;
  std::size_t period = 0;  // frames; 0 for a one-shot
};

struct Effect {
  std::string_view name;  // file name without extension, under sounds/sfx/
  bool loop;              // true: plays as a seamless loop
  RawEffect (*render)();
};

// Every effect, in a fixed order. Names are unique.
const std::vector<Effect>& Effects();

// Finished level of the effects: peaks at -1 dBFS. A loop plays on and on (an engine, a hose),
// so its RMS level is also held at or below -16 dBFS, which may leave its peak lower.
inline constexpr double kEffectPeakDb = -1.0;
inline constexpr double kLoopMaxRmsDb = -16.0;

// Renders an effect and finishes it: a one-shot is trimmed of silence at both ends (below
// -60 dB of its peak), faded in over 1 ms and out over 15 ms; a loop is cut from its raw render
// with a 20 ms cross-fade at the seam and left unfaded. Both are then normalised.
Pcm RenderEffect(const Effect& effect);

}  // namespace sound
