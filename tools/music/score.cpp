/*
 * Parses melody and chord text into lists timed in ticks. Both public parsers cut the text into
 * bars with Split and into tokens with Words, then walk the bars with a running tick count that
 * gives each entry its start. PitchClass serves note names and chord roots alike. Malformed text
 * raises ScoreError, and the two parsers add the bar number to what the inner helpers report.
 */
#include "tools/music/score.h"

#include <cctype>
#include <charconv>

namespace sound {
namespace {

// Keeps empty pieces, so text ending in a separator yields a last empty one; the callers skip
// those. The pieces are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Pitch class of a letter and accidental at the front of `name`; `used` gets their length.
int PitchClass(std::string_view name, std::size_t& used) {
  static constexpr int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') throw ScoreError("bad pitch \"" + std::string(name) + "\"");
  int pc = letters[name[0] - 'A'];
  used = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    pc += name[1] == '#' ? 1 : -1;
    used = 2;
  }
  // Adding 12 before the remainder wraps Cb from -1 to 11; B# goes from 12 to 0.
  return (pc + 12) % 12;
}

// Digits are ticks whatever the meter. Letters scale with its eighth, so "q." is 12 + 6 = 18 in
// 4/4 but 8 + 4 = 12, one beat, in 6/8.
int ParseLength(std::string_view text, Meter meter) {
  if (text.empty()) throw ScoreError("missing length");
  if (std::isdigit(static_cast<unsigned char>(text[0]))) {
    int ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The end check rejects trailing characters, as in "8x".
    if (ec != std::errc() || end != text.data() + text.size() || ticks <= 0)
      throw ScoreError("bad length \"" + std::string(text) + "\"");
    return ticks;
  }
  const int e = meter.eighthTicks;
  int ticks = 0;
  switch (text[0]) {
    case 'w': ticks = 8 * e; break;
    case 'h': ticks = 4 * e; break;
    case 'q': ticks = 2 * e; break;
    case 'e': ticks = e; break;
    case 's': ticks = e / 2; break;
    default: throw ScoreError("bad length \"" + std::string(text) + "\"");
  }
  if (text.size() == 2 && text[1] == '.') ticks += ticks / 2;
  else if (text.size() != 1) throw ScoreError("bad length \"" + std::string(text) + "\"");
  // An eighth of one tick would make "s" 1 / 2 = 0, and a note without length is refused.
  if (ticks <= 0) throw ScoreError("length \"" + std::string(text) + "\" is too short for this meter");
  return ticks;
}

}  // namespace

int ParsePitch(std::string_view name) {
  std::size_t used = 0;
  const int pc = PitchClass(name, used);
  const std::string_view octaveText = name.substr(used);
  int octave = 0;
  const auto [end, ec] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
  if (octaveText.empty() || ec != std::errc() || end != octaveText.data() + octaveText.size())
    throw ScoreError("bad pitch \"" + std::string(name) + "\"");
  // B#3 is C4 and Cb4 is B3: the letter's octave decides, the accidental only shifts.
  int key = 12 * (octave + 1) + pc;
  // B#3 starts as 48 and becomes 60; Cb4 starts as 71 and becomes 59.
  if (name[0] == 'B' && pc == 0) key += 12;
  if (name[0] == 'C' && pc == 11) key -= 12;
  if (key < 0 || key > 127) throw ScoreError("pitch out of range \"" + std::string(name) + "\"");
  return key;
}

Melody ParseMelody(std::string_view text, Meter meter) {
  Melody melody;
  int barNumber = 0;
  for (std::string_view bar : Split(text, '|')) {
    const std::vector<std::string_view> tokens = Words(bar);
    // Blank bars, such as the one after a closing "|", neither count nor take time.
    if (tokens.empty()) continue;
    ++barNumber;
    int barTicks = 0;
    for (std::string_view token : tokens) {
      const std::size_t colon = token.find(':');
      if (colon == std::string_view::npos)
        throw ScoreError("bar " + std::to_string(barNumber) + ": \"" + std::string(token) + "\" has no length");
      const std::string_view pitch = token.substr(0, colon);
      int length = 0;
      try {
        length = ParseLength(token.substr(colon + 1), meter);
        // The start is the finished bars plus the time used in this one: the third quarter of the
        // second 4/4 bar starts at 48 + 24 = 72. A rest adds no note, yet its length still counts
        // below.
        if (pitch != "R") melody.notes.push_back({melody.ticks + barTicks, length, ParsePitch(pitch)});
      } catch (const ScoreError& e) {
        throw ScoreError("bar " + std::to_string(barNumber) + ": " + e.what());
      }
      barTicks += length;
    }
    if (barTicks != meter.BarTicks())
      throw ScoreError("bar " + std::to_string(barNumber) + " lasts " + std::to_string(barTicks) + " ticks, not " +
                       std::to_string(meter.BarTicks()));
    // Added once the bar has passed its check, so the total stays a whole number of bars.
    melody.ticks += barTicks;
  }
  return melody;
}

std::vector<ChordSpan> ParseChords(std::string_view text, Meter meter) {
  std::vector<ChordSpan> chords;
  int tick = 0;
  int barNumber = 0;
  for (std::string_view bar : Split(text, '|')) {
    const std::vector<std::string_view> names = Words(bar);
    if (names.empty()) continue;
    ++barNumber;
    if (names.size() != 1 && names.size() != 2 && names.size() != 4)
      throw ScoreError("bar " + std::to_string(barNumber) + " of the chords has " + std::to_string(names.size()) +
                       " chords; 1, 2 or 4 split a bar evenly");
    // In 4/4, "F C" gives two spans of 48 / 2 = 24 ticks.
    const int length = meter.BarTicks() / static_cast<int>(names.size());
    for (std::string_view name : names) {
      std::size_t used = 0;
      ChordSpan span{tick, length, 0, {}};
      try {
        span.root = PitchClass(name, used);
      } catch (const ScoreError& e) {
        throw ScoreError("bar " + std::to_string(barNumber) + " of the chords: " + e.what());
      }
      // What follows the root is the quality: "Dm" leaves "m", and "Bb7" leaves "7" after its
      // two-character root.
      const std::string_view quality = name.substr(used);
      if (quality.empty()) span.intervals = {0, 4, 7};
      else if (quality == "m") span.intervals = {0, 3, 7};
      else if (quality == "7") span.intervals = {0, 4, 7, 10};
      else if (quality == "m7") span.intervals = {0, 3, 7, 10};
      else throw ScoreError("bar " + std::to_string(barNumber) + " of the chords: unknown chord \"" + std::string(name) + "\"");
      chords.push_back(std::move(span));
      tick += length;
    }
  }
  return chords;
}

}  // namespace sound
