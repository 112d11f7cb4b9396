#pragma once
// Songs written as text, and the note lists they become.
//
// Time is counted in ticks: 12 to a beat, so that halves, quarters and thirds of a beat are all
// whole numbers. A song in simple time (2/4, 3/4, 4/4) has a quarter note as its beat and an
// eighth of 6 ticks; a song in compound time (6/8) has a dotted quarter as its beat and an
// eighth of 4 ticks.
//
// Melody text: notes separated by spaces, bars separated by "|". A note is a pitch and a length,
// "E4:q", "F#3:e.", "Bb4:h"; "R:q" is a rest. Lengths: w whole, h half, q quarter, e eighth,
// s sixteenth, each optionally dotted ("q." = one and a half quarters); or a plain tick count
// ("C4:8"). Every bar must add up to exactly one bar, which catches slips in the writing.
//
// Chord text: bars separated by "|", each holding 1, 2 or 4 chord names that split the bar
// evenly, "C | F C | G7". A name is a root with an optional "#" or "b" and a quality: nothing
// (major), "m" (minor), "7" (dominant seventh) or "m7".

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

inline constexpr int kTicksPerBeat = 12;

// Thrown for text that does not follow the grammar above; the message names the token and bar.
class ScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Meter {
  int beatsPerBar;  // 4 for 4/4, 2 for 6/8
  int eighthTicks;  // 6 in simple time, 4 in compound time

  int BarTicks() const { return beatsPerBar * kTicksPerBeat; }
};

inline constexpr Meter kFourFour{4, 6};
inline constexpr Meter kSixEight{2, 4};

struct MelodyNote {
  int tick;    // start, from the start of the melody
  int length;  // ticks
  int key;     // MIDI key
};

struct Melody {
  std::vector<MelodyNote> notes;  // in time order; rests leave gaps
  int ticks = 0;                  // total length, a whole number of bars
};

struct ChordSpan {
  int tick;
  int length;
  int root;                    // pitch class, 0 = C
  std::vector<int> intervals;  // semitones above the root, starting with 0
};

// MIDI key of a pitch name: "C4" = 60, "A4" = 69, "F#3" = 54, "Bb2" = 46.
int ParsePitch(std::string_view name);

Melody ParseMelody(std::string_view text, Meter meter);

std::vector<ChordSpan> ParseChords(std::string_view text, Meter meter);

}  // namespace sound
