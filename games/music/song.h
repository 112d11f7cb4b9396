#pragma once
// Song: one tune of the piano's song book, parsed into two parallel arrays: the pitch code of
// every sounded note and the moment (seconds from the start of the song) at which it begins.
//
// Pitch codes name the piano's eleven keys: 1..7 are do..ti of the middle octave, 8 the do
// above, -5, -6, -7 sol, la, ti of the octave below; 0 is a rest and is never stored.
//
// Text form: tokens separated by single spaces (empty tokens are skipped). A token is
// PITCH[:DURATION]; DURATION is a code of timeDict (beats), "1" when absent. A pitch "a_b" is a
// pair: a on the beat, b half a beat later, together one beat whatever the duration says. A
// pitch 0 is a rest of its duration. The clock runs on across repetitions.
//
// Grid form: one element per beat; a 0 element is a one-beat rest.
//
// The parser refuses what it cannot read (a pitch without a key, a half pair, an unknown
// duration code, text that is not an integer): BuildSong returns false, leaves the arrays
// empty and names the song, the token's position (1-based, empty tokens not counted) and the
// token in `error`.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace music {

class Song {
 public:
  std::string Name;
  std::vector<int> Notes;        // pitch codes in playing order, never 0
  std::vector<float> Time4Note;  // start of each note in seconds, non-decreasing

  // Duration code -> length in beats, shared by every song (-4 and 25 are both a quarter beat).
  static const std::map<int, float> timeDict;

  Song() = default;
  explicit Song(std::string name) : Name(std::move(name)) {}

  // Text form. dt: seconds per beat; repeate: playings of the whole text in a row.
  bool BuildSong(std::string_view NoteString, float dt, int repeate, std::string* error = nullptr);
  // Grid form: one pitch code (or 0) per beat.
  bool BuildSong(std::span<const int> noteIn, float dt, int repeat, std::string* error = nullptr);

  // Whether `code` names one of the eleven keys.
  static bool IsKeyCode(int code);
  // Length of one playing of a text in beats (0 when the text does not parse).
  static float TextBeats(std::string_view NoteString);
};

}  // namespace music
