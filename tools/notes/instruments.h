#pragma once
// The instrument note sets the app plays, and how each is rendered from the soundfont.

#include <string>
#include <string_view>
#include <vector>

namespace sound {

// One rendered note: written to sounds/notes/<folder>/<file>.wav.
struct NoteJob {
  std::string file;
  int key;       // MIDI key
  int velocity;  // 1..127
  double hold;   // seconds from note-on to note-off
  double length; // seconds rendered in total; the last `fade` seconds fade to silence
  double fade;
  int program = -1;  // General MIDI program for this note; -1: the set's own
};

enum class Levelling {
  // One gain for the whole set, so loudness across the range stays as the instrument plays it.
  // Before that, the steps a soundfont has where one recorded sample hands over to the next
  // (several dB between neighbouring keys) are evened out towards the straight-line trend of
  // loudness over the keys, which keeps the instrument's natural slope from bass to treble.
  EvenedShared,
  // Each file normalised by itself: pads of a drum kit, single samples.
  Each,
};

// A set of notes of one instrument (or one kit).
struct NoteSet {
  std::string_view name;    // as given on the command line
  std::string_view folder;  // under sounds/notes/
  int channel;
  int bank;
  int program;  // General MIDI program, 0-based
  Levelling levelling;
  std::vector<NoteJob> notes;
};

// Every note set, in a fixed order: piano, xylophone, drum, keyboard.
const std::vector<NoteSet>& NoteSets();

}  // namespace sound
