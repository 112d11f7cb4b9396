#pragma once
// Evening out the loudness of an instrument's notes across its range.

#include <vector>

namespace sound {

// Loudness of a note in dBFS: the RMS level of its first `seconds` (the attack and early
// decay, which is what the ear compares between keys).
double AttackLoudnessDb(const std::vector<float>& mono, int sampleRate, double seconds);

// Per-note gain corrections (linear) that move each note's loudness onto the least-squares
// straight line of loudness over key, each correction limited to +-maxCorrectionDb. Keys and
// loudness are parallel; with fewer than two distinct keys every correction is 1.
std::vector<float> EvenedGains(const std::vector<int>& keys, const std::vector<double>& loudnessDb,
                               double maxCorrectionDb);

}  // namespace sound
