/*
 * Turns the sections of a track into one list of channel setups and notes on a single tick
 * timeline. Arrange parses each song's text and hands the results to the Add functions, which
 * append to a shared Builder from the section's start tick. Channels are claimed as parts are
 * added, so that order decides their numbers. Notes arrive out of time order until Finish sorts
 * them and gives up the score.
 */
#include "tools/music/arrangement.h"

#include <algorithm>
#include <string>

namespace sound {
namespace {

constexpr int kDrumChannel = 9;
constexpr int kKick = 36;
constexpr int kShaker = 70;  // maracas: the softest steady pulse in the kit

// Key of pitch class pc in the range [low, low + 12).
int Place(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

class Builder {
 public:
  // Reuses a channel when program and pan both match, so the volume and reverb of the first such
  // instrument hold for later ones. The bank test keeps the drum entry, which also has program 0,
  // from passing for a piano.
  int Channel(const Instrument& instrument) {
    for (const ChannelSetup& c : score_.channels)
      if (c.bank == 0 && c.instrument.program == instrument.program && c.instrument.pan == instrument.pan) return c.channel;
    int next = 0;
    // Drums are left out of the maximum; otherwise claiming channel 9 early would push the next
    // instrument to 10.
    for (const ChannelSetup& c : score_.channels)
      if (c.channel != kDrumChannel) next = std::max(next, c.channel + 1);
    if (next == kDrumChannel) ++next;
    if (next > 15) throw ScoreError("more instruments than MIDI channels");
    score_.channels.push_back({next, 0, instrument});
    return next;
  }

  int Drums() {
    for (const ChannelSetup& c : score_.channels)
      if (c.channel == kDrumChannel) return kDrumChannel;
    score_.channels.push_back({kDrumChannel, 128, Instrument{0, 72, 30, 90}});
    return kDrumChannel;
  }

  // A one-tick melody note arrives with length 0 and is kept at 1. Velocity stays above 0 because
  // MIDI reads a note-on at velocity 0 as a note-off.
  void Note(int tick, int length, int channel, int key, int velocity) {
    score_.events.push_back({tick, std::max(1, length), channel, key, std::clamp(velocity, 1, 127)});
  }

  // Notes on the same tick keep the order in which they were added. The score is moved out, so
  // this must be the last call on the builder.
  Score Finish(int ticks) {
    std::stable_sort(score_.events.begin(), score_.events.end(),
                     [](const ScoreEvent& a, const ScoreEvent& b) { return a.tick < b.tick; });
    score_.ticks = ticks;
    return std::move(score_);
  }

 private:
  Score score_;
};

// Louder on the bar's first beat, a little on the other beats: what a player does by itself.
int Accent(int tickInBar) {
  if (tickInBar == 0) return 8;
  if (tickInBar % kTicksPerBeat == 0) return 3;
  return 0;
}

void AddMelody(Builder& b, int start, const Melody& melody, const Meter& meter, int channel, int shift, int velocity) {
  for (const MelodyNote& n : melody.notes)
    // One tick short, so repeated notes are struck again rather than slurred.
    b.Note(start + n.tick, n.length - 1, channel, n.key + shift, velocity + Accent(n.tick % meter.BarTicks()));
}

// Folds the chord tones into keys 55 to 66, so the sorted result may be an inversion: C gives 55,
// 60, 64 (G, C, E).
std::vector<int> ChordKeys(const ChordSpan& chord) {
  std::vector<int> keys;
  for (int interval : chord.intervals) keys.push_back(Place((chord.root + interval) % 12, 55));
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Root and fifth are folded into 40 to 51 separately, so the fifth can lie below its root: C is 48
// and its G is 43.
int BassRoot(const ChordSpan& chord) { return Place(chord.root, 40); }
int BassFifth(const ChordSpan& chord) { return Place((chord.root + 7) % 12, 40); }

void AddAccompaniment(Builder& b, int start, const std::vector<ChordSpan>& chords, const Section& s) {
  const Meter& meter = s.song->meter;
  const int chordChannel = b.Channel(s.chords);
  const int bassChannel = b.Channel(s.bass);
  const int e = meter.eighthTicks;
  for (const ChordSpan& chord : chords) {
    const std::vector<int> keys = ChordKeys(chord);
    const int at = start + chord.tick;
    switch (s.style) {
      case Accompaniment::Lullaby: {
        b.Note(at, chord.length, bassChannel, BassRoot(chord), s.bassVelocity);
        // Low, high, middle, high: the broken chord of a music box.
        const int pattern[] = {0, static_cast<int>(keys.size()) - 1, 1, static_cast<int>(keys.size()) - 1};
        // Three keys play as 0, 2, 1, 2. Each note lasts two eighths and so overlaps the one after
        // it.
        for (int t = 0, i = 0; t < chord.length; t += e, ++i)
          b.Note(at + t, 2 * e, chordChannel, keys[static_cast<std::size_t>(pattern[i % 4])],
                 s.chordVelocity + (i % 4 == 0 ? 4 : 0));
        break;
      }
      case Accompaniment::Bounce: {
        for (int t = 0; t < chord.length; t += kTicksPerBeat) {
          // Counted within the bar, not the chord: a chord starting at tick 24 of a 4/4 bar is on
          // beat 2 and gets a bass note, its root since t is 0. A C held for the whole bar gets
          // 48, then 43.
          const int beat = ((chord.tick + t) % meter.BarTicks()) / kTicksPerBeat;
          if (beat % 2 == 0) {
            const int key = t == 0 ? BassRoot(chord) : BassFifth(chord);
            b.Note(at + t, kTicksPerBeat * 3 / 4, bassChannel, key, s.bassVelocity + (beat == 0 ? 6 : 0));
          } else {
            for (int key : keys) b.Note(at + t, kTicksPerBeat * 2 / 5, chordChannel, key, s.chordVelocity);
          }
        }
        break;
      }
      case Accompaniment::Sway: {
        for (int t = 0; t < chord.length; t += kTicksPerBeat) {
          const int beat = ((chord.tick + t) % meter.BarTicks()) / kTicksPerBeat;
          b.Note(at + t, 2 * e, bassChannel, beat == 0 ? BassRoot(chord) : BassFifth(chord),
                 s.bassVelocity + (beat == 0 ? 6 : 0));
          // With an eighth of 4 ticks a beat holds three, so k takes 1 and 2, and each chord lasts
          // 4 * 2 / 3 = 2 ticks.
          for (int k = 1; k < kTicksPerBeat / e; ++k)
            for (int key : keys) b.Note(at + t + k * e, e * 2 / 3, chordChannel, key, s.chordVelocity);
        }
        break;
      }
    }
  }
}

// In 4/4 the kick falls at ticks 0 and 24 of the bar; in 6/8 it falls on the first beat alone.
void AddPercussion(Builder& b, int start, int ticks, const Meter& meter) {
  const int drums = b.Drums();
  const int e = meter.eighthTicks;
  for (int t = 0; t < ticks; t += e) {
    const int inBar = t % meter.BarTicks();
    const bool onBeat = inBar % kTicksPerBeat == 0;
    b.Note(start + t, e, drums, kShaker, onBeat ? 30 : 42);
    const int beat = inBar / kTicksPerBeat;
    if (onBeat && beat % 2 == 0) b.Note(start + t, e, drums, kKick, beat == 0 ? 56 : 46);
  }
}

}  // namespace

Score Arrange(const MusicTrack& track) {
  Builder b;
  int start = 0;
  for (const Section& s : track.sections) {
    Melody melody;
    std::vector<ChordSpan> chords;
    try {
      melody = ParseMelody(s.song->melody, s.song->meter);
      chords = ParseChords(s.song->chords, s.song->meter);
    } catch (const ScoreError& e) {
      throw ScoreError(std::string(s.song->title) + ": " + e.what());
    }
    // Spans follow each other without gaps, so the end of the last one is the total length.
    const int chordTicks = chords.empty() ? 0 : chords.back().tick + chords.back().length;
    if (chordTicks != melody.ticks)
      throw ScoreError(std::string(s.song->title) + ": the chords last " + std::to_string(chordTicks) +
                       " ticks, the melody " + std::to_string(melody.ticks));
    AddMelody(b, start, melody, s.song->meter, b.Channel(s.melody), s.melodyShift, s.melodyVelocity);
    if (s.doubled) AddMelody(b, start, melody, s.song->meter, b.Channel(s.melodyDouble), s.doubleShift, s.doubleVelocity);
    AddAccompaniment(b, start, chords, s);
    if (s.percussion) AddPercussion(b, start, melody.ticks, s.song->meter);
    start += melody.ticks;
  }
  return b.Finish(start);
}

}  // namespace sound
