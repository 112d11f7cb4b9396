#pragma once
// The finishing steps every generated sound goes through: level, trim, fades, mono mix-down and
// seamless loops, plus the measurements the tools and their tests use to check a result.

#include <cstddef>

#include "tools/common/pcm.h"

namespace sound {

// Largest absolute sample value over all channels (linear, 1.0 = full scale).
float Peak(const Pcm& pcm);

// Root mean square over all samples (linear). 0 for an empty buffer.
double Rms(const Pcm& pcm);

// Multiplies every sample by gain.
void ApplyGain(Pcm& pcm, float gain);

// Gain that puts the peak at peakDb dBFS, lowered where needed so the RMS level stays at or below
// maxRmsDb dBFS (dense noisy sounds would otherwise end up far louder than clicks and chimes).
// A silent buffer gets gain 1.
float NormalisingGain(const Pcm& pcm, double peakDb, double maxRmsDb);

// Applies NormalisingGain and returns the gain used.
float Normalise(Pcm& pcm, double peakDb, double maxRmsDb = 0.0);

// Drops the frames at both ends in which every channel stays below threshold (linear amplitude),
// keeping leadFrames frames before the first loud frame so an attack is not cut into. A buffer
// that never reaches the threshold becomes empty.
void TrimSilence(Pcm& pcm, float threshold, std::size_t leadFrames);

// Raised-cosine fades over the first or last frames of the buffer (clamped to its length).
void FadeIn(Pcm& pcm, std::size_t frames);
void FadeOut(Pcm& pcm, std::size_t frames);

// Average of the channels, as one channel.
Pcm MixToMono(const Pcm& pcm);

// Cuts one seamless loop of `period` frames from a render of a signal that repeats every period
// frames, taking frames [start, start + period). The last `crossfade` frames are blended
// linearly into the frames just before `start`, so that the loop's last frame leads into its
// first exactly as the render did; this also hides any small drift between periods.
// Requires crossfade <= start and start + period <= render length.
Pcm CutLoop(const Pcm& render, std::size_t start, std::size_t period, std::size_t crossfade);

// How a loop's seam compares with its surroundings: the step from the last frame to the first,
// as a loop plays it, divided by the largest step between neighbouring frames within 100
// frames on either side of the seam (per channel, the worst channel counts). At most about 1
// for a seamless loop; well above 1 for a click. 0 for a buffer too short to judge (fewer than
// 202 frames) or with no movement near the seam.
double LoopSeamRatio(const Pcm& pcm);

}  // namespace sound
