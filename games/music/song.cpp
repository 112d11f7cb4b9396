/*
 * Turns a tune, given as text or as a grid of one element per beat, into two parallel arrays of
 * pitch codes and start times. ForEachToken splits a text and ReadToken decodes one token; the
 * text form of BuildSong and TextBeats share both, so they accept the same notation. Each builder
 * first checks its whole input while counting the notes, and only then reserves and fills the
 * arrays. That order is what leaves the arrays empty after a refusal.
 */
#include "games/music/song.h"

#include <charconv>

namespace music {

// Codes are looked up here, not computed: 15 means 1.5 beats and -2 half a beat, while a code that
// is absent, such as 3, makes its token unreadable.
const std::map<int, float> Song::timeDict = {
    {1, 1.0f}, {2, 2.0f}, {4, 4.0f}, {-2, 0.5f}, {-4, 0.25f}, {15, 1.5f}, {75, 0.75f}, {25, 0.25f},
};

// A rest (0) is not a key, so callers have to let 0 through before they ask; -1 to -4 are refused
// as well.
bool Song::IsKeyCode(int code) { return (code >= 1 && code <= 8) || (code >= -7 && code <= -5); }

namespace {

// One token read: up to two notes and the beats the clock moves on.
struct Token {
  int notes[2] = {0, 0};
  int count = 0;
  float beats = 0;
};

// Succeeds only when the number uses up the whole text: "3x" yields 3 but stops before the x, so
// it fails. A value too large for int fails through ec.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

// Reads one non-empty token; a message naming what is wrong otherwise.
bool ReadToken(std::string_view token, Token& out, std::string& why) {
  std::string_view pitch = token;
  std::string_view duration = "1";
  // "3:75" splits into pitch 3 and duration 75. "3:" leaves an empty duration, which ParseInt
  // refuses.
  if (auto colon = token.find(':'); colon != std::string_view::npos) {
    pitch = token.substr(0, colon);
    duration = token.substr(colon + 1);
  }
  if (auto bar = pitch.find('_'); bar != std::string_view::npos) {
    std::string_view first = pitch.substr(0, bar);
    std::string_view rest = pitch.substr(bar + 1);
    std::string_view second = rest.substr(0, rest.find('_'));
    int a = 0, b = 0;
    if (!ParseInt(first, a) || !ParseInt(second, b)) {
      why = "a pair needs two pitches";
      return false;
    }
    if (!Song::IsKeyCode(a) || !Song::IsKeyCode(b)) {
      why = "a pair of pitches without a key";
      return false;
    }
    out.notes[0] = a;
    out.notes[1] = b;
    out.count = 2;
    // A pair is finished here, before the duration is parsed, so its length stays one beat.
    out.beats = 1;
    return true;
  }
  int code = 0, k = 0;
  if (!ParseInt(pitch, code)) {
    why = "the pitch is not a number";
    return false;
  }
  if (code != 0 && !Song::IsKeyCode(code)) {
    why = "a pitch without a key";
    return false;
  }
  if (!ParseInt(duration, k) || !Song::timeDict.contains(k)) {
    why = "an unknown duration code";
    return false;
  }
  // A rest stores no note but still carries its beats, so the clock moves on in silence.
  out.count = code != 0 ? 1 : 0;
  out.notes[0] = code;
  out.beats = Song::timeDict.at(k);
  return true;
}

// Calls f(position, token) for every non-empty token (position counts from 1).
template <class F> bool ForEachToken(std::string_view text, F&& f) {
  int position = 0;
  std::size_t start = 0;
  // The loop also runs with start equal to the size, where the remaining token is empty and
  // skipped; end + 1 then passes the size and ends it.
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(start, end - start);
    // The position grows only for non-empty tokens because the empty test comes first. In "1  3"
    // the 3 is therefore token 2. The first false from f stops the walk.
    if (!token.empty() && !f(++position, token)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool Song::BuildSong(std::string_view NoteString, float dt, int repeate, std::string* error) {
  Notes.clear();
  Time4Note.clear();
  // First pass: check every token and count the notes of one playing, so the arrays are sized
  // once and a bad text leaves them empty.
  std::size_t perPlaying = 0;
  std::string why;
  bool ok = ForEachToken(NoteString, [&](int position, std::string_view token) {
    Token t;
    if (!ReadToken(token, t, why)) {
      if (error) *error = "song '" + Name + "': token " + std::to_string(position) + " '" + std::string(token) + "': " + why;
      return false;
    }
    perPlaying += static_cast<std::size_t>(t.count);
    return true;
  });
  if (!ok) return false;
  // Zero or negative repeats give no playings: the text is still checked, and the result is true
  // with empty arrays.
  const std::size_t playings = repeate > 0 ? static_cast<std::size_t>(repeate) : 0;
  Notes.reserve(perPlaying * playings);
  Time4Note.reserve(perPlaying * playings);
  float t = 0;
  for (std::size_t r = 0; r < playings; ++r) {
    ForEachToken(NoteString, [&](int, std::string_view token) {
      Token tok;
      // The result can be ignored because the first pass has accepted these same tokens.
      ReadToken(token, tok, why);
      if (tok.count == 2) {
        Notes.push_back(tok.notes[0]);
        Time4Note.push_back(t);
        Notes.push_back(tok.notes[1]);
        Time4Note.push_back(t + dt / 2);
      } else if (tok.count == 1) {
        Notes.push_back(tok.notes[0]);
        Time4Note.push_back(t);
      }
      t += tok.beats * dt;
      return true;
    });
  }
  return true;
}

bool Song::BuildSong(std::span<const int> noteIn, float dt, int repeat, std::string* error) {
  Notes.clear();
  Time4Note.clear();
  std::size_t perPlaying = 0;
  for (std::size_t k = 0; k < noteIn.size(); ++k) {
    if (noteIn[k] == 0) continue;
    if (!IsKeyCode(noteIn[k])) {
      // The reported element counts from 1 and includes the rests before it.
      if (error) *error = "song '" + Name + "': element " + std::to_string(k + 1) + " '" + std::to_string(noteIn[k]) + "': a pitch without a key";
      return false;
    }
    ++perPlaying;
  }
  const std::size_t playings = repeat > 0 ? static_cast<std::size_t>(repeat) : 0;
  Notes.reserve(perPlaying * playings);
  Time4Note.reserve(perPlaying * playings);
  // Repetitions follow each other on the clock, as the text form does.
  const float playing = static_cast<float>(noteIn.size()) * dt;
  for (std::size_t r = 0; r < playings; ++r) {
    for (std::size_t k = 0; k < noteIn.size(); ++k) {
      if (noteIn[k] == 0) continue;
      Notes.push_back(noteIn[k]);
      // The time comes from the indices instead of a running sum, so rounding does not pile up.
      // For {1, 0, 5} with dt 0.5 one playing lasts 1.5 s, and the 5 of the second playing starts
      // at 1.5 + 1.0 = 2.5.
      Time4Note.push_back(static_cast<float>(r) * playing + static_cast<float>(k) * dt);
    }
  }
  return true;
}

float Song::TextBeats(std::string_view NoteString) {
  float beats = 0;
  std::string why;
  bool ok = ForEachToken(NoteString, [&](int, std::string_view token) {
    Token t;
    if (!ReadToken(token, t, why)) return false;
    beats += t.beats;
    return true;
  });
  // A bad token discards the beats summed so far; a text without tokens also gives 0.
  return ok ? beats : 0;
}

}  // namespace music
