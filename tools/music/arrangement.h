#pragma once
// Turning a song's melody and chords into a small band: the melody on one or two gentle
// instruments, a bass and chords in one of a few accompaniment patterns, and for the bouncier
// tracks a soft shaker and kick.

#include <string_view>
#include <vector>

#include "tools/music/score.h"

namespace sound {

// A General MIDI instrument and its place in the stereo mix.
struct Instrument {
  int program = 0;  // 0-based General MIDI program
  int pan = 64;     // 0 left .. 127 right
  int reverb = 40;  // reverb send, 0..127
  int volume = 100; // channel volume, 0..127
};

enum class Accompaniment {
  Lullaby,  // broken chords in eighths over a held bass note
  Bounce,   // bass on beats 1 and 3, short chords on 2 and 4
  Sway,     // compound time: bass on each beat, chords on the two eighths after it
};

struct Song {
  std::string_view title;  // for the credits and messages
  Meter meter;
  std::string_view melody;  // melody text (see score.h)
  std::string_view chords;  // chord text, as many bars as the melody
};

struct Section {
  const Song* song;
  Instrument melody;
  int melodyShift = 0;  // semitones added to the written melody
  int melodyVelocity = 80;
  bool doubled = false;  // a second instrument plays the melody too
  Instrument melodyDouble;
  int doubleShift = 12;
  int doubleVelocity = 50;
  Accompaniment style = Accompaniment::Lullaby;
  Instrument chords;
  int chordVelocity = 50;
  Instrument bass;
  int bassVelocity = 60;
  bool percussion = false;  // shaker and soft kick on the drum channel
};

struct MusicTrack {
  std::string_view name;  // file name under sounds/music/
  int bpm;                // beats (see Meter) per minute
  std::vector<Section> sections;
};

// One MIDI note of the arranged score.
struct ScoreEvent {
  int tick;
  int length;
  int channel;
  int key;
  int velocity;
};

struct ChannelSetup {
  int channel;
  int bank;  // 128 for the drum kit
  Instrument instrument;
};

struct Score {
  std::vector<ChannelSetup> channels;
  std::vector<ScoreEvent> events;  // sorted by tick
  int ticks = 0;                   // length of one playing of the whole track
};

// Arranges every section in order, one after another. Instruments are given channels in order
// of first use, skipping the drum channel 9. Throws ScoreError for malformed song text, a
// chord text whose length differs from its melody's, or more instruments than channels.
Score Arrange(const MusicTrack& track);

}  // namespace sound
