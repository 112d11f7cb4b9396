#pragma once
// Building blocks of the effects: short voices written into a mono track at a given time, and
// whole-track processing. Times and lengths are in seconds, frequencies in Hz, amplitudes
// linear (a track is normalised at the end, so only their ratios matter).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/sfx/envelope.h"
#include "tools/sfx/oscillator.h"
#include "tools/sfx/random.h"

namespace sound {

using Track = std::vector<float>;  // mono samples at kSampleRate

// Frame index of a time (rounded to the nearest frame, never negative).
std::size_t FrameAt(double seconds);
// A silent track of the given length.
Track MakeTrack(double seconds);

// A tone that glides exponentially from startHz to endHz over `glide` seconds, shaped by
// AttackDecay(attack, decay) and cut off after `length` seconds with a short fade.
struct Tone {
  Wave wave = Wave::Sine;
  double startHz = 440.0;
  double endHz = 440.0;
  double glide = 0.0;
  double attack = 0.003;
  double decay = 0.1;
  double length = 0.3;
  float amp = 1.0f;
  double vibratoHz = 0.0;
  double vibratoSemitones = 0.0;
  double lowpassHz = 0.0;  // 0: no filter
};
void AddTone(Track& track, double at, const Tone& tone);

// A struck metal bar, the sound of a glockenspiel or toy bell: the free-bar partials
// (1, 2.76, 5.40, 8.93 times the fundamental), the higher ones quieter and shorter.
// brightness scales the upper partials (0 = pure sine).
void AddBell(Track& track, double at, double hz, float amp, double decay, double brightness = 1.0);

// A bubble: a sine whose pitch rises by `rise` (a ratio, e.g. 1.6) while it decays within
// `length`, the way a real air bubble rings as it reaches the surface.
void AddBubble(Track& track, double at, double hz, double rise, double length, float amp);

enum class FilterMode { Low, Band, High };

// Filtered noise. The cutoff follows `cutoff` and the level follows `level`, both over the
// burst's own time (0 .. length). For loops: `period` makes the noise repeat exactly every so
// many frames, and the sine modulators (level wobble, cutoff sweep) stay periodic when their
// rates fit a whole number of cycles in that period.
struct NoiseBurst {
  NoiseColour colour = NoiseColour::White;
  FilterMode mode = FilterMode::Band;
  Curve cutoff{{0.0, 1000.0}};
  double q = 0.7;
  Curve level{{0.0, 1.0}};
  double length = 0.2;
  float amp = 1.0f;
  std::uint64_t seed = 1;
  std::size_t period = 0;    // frames; 0 = never repeats
  double wobbleHz = 0.0;     // level modulation rate
  double wobbleDepth = 0.0;  // 0..1: how far the level dips at the wobble's low point
  double sweepHz = 0.0;      // cutoff modulation rate
  double sweepOctaves = 0.0; // cutoff swings this many octaves up and down
};
void AddNoise(Track& track, double at, const NoiseBurst& burst);

// Mixes a room reverb of the track into it: track + mix * wet.
void AddReverb(Track& track, float mix, double roomSize, double damping);
// Mixes soft echoes of the track into it.
void AddEcho(Track& track, float mix, double delaySeconds, double feedback, double toneHz);
// Rounds off peaks with tanh: a warmer, rounder sound; drive 1 is gentle.
void Saturate(Track& track, float drive);
// Low-passes the whole track (12 dB per octave, no resonance), for taking the edge off.
void Soften(Track& track, double cutoffHz);

}  // namespace sound
