#include "tools/notes/instruments.h"

namespace sound {
namespace {

// The whole keyboard A0..C8, one file per MIDI key.
NoteSet Piano() {
  NoteSet set{"piano", "piano", 0, 0, 0, Levelling::EvenedShared, {}};
  for (int key = 21; key <= 108; ++key) set.notes.push_back({std::to_string(key), key, 92, 2.1, 2.5, 0.2});
  return set;
}

// C4..C8: the children's bar instrument uses an octave or two around C5-C6, but a whole
// chromatic span leaves the scene free to tune its bars.
NoteSet Xylophone() {
  NoteSet set{"xylophone", "xylophone", 0, 0, 13, Levelling::EvenedShared, {}};
  for (int key = 60; key <= 108; ++key) set.notes.push_back({std::to_string(key), key, 100, 1.3, 1.6, 0.15});
  return set;
}

// The General MIDI standard kit on the drum channel. More pads than a scene needs, so the drum
// scene can pick its own row. Each pad is levelled by itself: in a row of pads for a child every
// pad should answer as clearly as the kick, where a real kit's hi-hat sits far below it.
NoteSet Drum() {
  NoteSet set{"drum", "drum", 9, 128, 0, Levelling::Each, {}};
  struct Pad {
    const char* name;
    int key;
    int velocity;
    double length;
  };
  static constexpr Pad pads[] = {
      {"kick", 36, 110, 1.2},        {"snare", 38, 100, 1.2},      {"hihat_closed", 42, 100, 0.8},
      {"hihat_open", 46, 96, 2.0},   {"hihat_pedal", 44, 100, 0.8}, {"tom_low", 45, 105, 1.6},
      {"tom_mid", 47, 105, 1.5},     {"tom_high", 50, 105, 1.4},   {"tom_floor", 41, 105, 1.8},
      {"crash", 49, 92, 3.0},        {"ride", 51, 100, 2.5},       {"ride_bell", 53, 96, 2.5},
      {"splash", 55, 96, 2.0},       {"clap", 39, 105, 0.8},       {"side_stick", 37, 105, 0.6},
      {"cowbell", 56, 96, 0.9},      {"tambourine", 54, 100, 1.0}, {"woodblock", 76, 105, 0.6},
      {"triangle", 81, 96, 2.5},     {"bongo_high", 60, 105, 0.8}, {"bongo_low", 61, 105, 0.9},
      {"conga", 63, 105, 1.0},       {"maracas", 70, 105, 0.5},    {"claves", 75, 105, 0.6},
  };
  for (const Pad& pad : pads) set.notes.push_back({pad.name, pad.key, pad.velocity, 0.3, pad.length, 0.1});
  return set;
}

// The 88-key keyboard plays one sample per instrument, shifted in pitch per key. Its three
// instruments sound at their recorded pitch on keys 22, 12 and 21 semitones above A2, so each
// sample is taken at that key: G4 (67), A3 (57) and F#4 (66).
NoteSet Keyboard() {
  NoteSet set{"keyboard", "keyboard", 0, 0, 0, Levelling::Each, {}};
  set.notes.push_back({"Instrument1", 67, 92, 2.6, 3.0, 0.25, 0});    // acoustic grand piano
  set.notes.push_back({"Instrument2", 57, 100, 2.6, 3.0, 0.25, 10});  // music box
  set.notes.push_back({"Instrument3", 66, 96, 2.6, 3.0, 0.25, 11});   // vibraphone
  return set;
}

}  // namespace

const std::vector<NoteSet>& NoteSets() {
  static const std::vector<NoteSet> sets = {Piano(), Xylophone(), Drum(), Keyboard()};
  return sets;
}

}  // namespace sound
