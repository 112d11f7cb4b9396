/*
 * Checks the music and note-set tables and the parsers behind them. Pitch, melody and chord text
 * is parsed into notes and chords placed in ticks, and Arrange turns a track made of sections into
 * a score of events and channel setups. The first tests feed short strings with known answers. The
 * later ones run over the real tracks and note sets, so an edit to a song or an instrument can
 * fail here without any code change. Rejected text is expected to surface as ScoreError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tools/music/arrangement.h"
#include "tools/music/score.h"
#include "tools/music/songs.h"
#include "tools/notes/instruments.h"
#include "tools/notes/levelling.h"

namespace {

TEST(ParsePitchTest, NamesBecomeMidiKeys) {
  struct Case {
    const char* name;
    int key;
  };
  // C4 is 60, so a key is 12 * (octave + 1) plus the semitone above C. The octave belongs to the
  // letter, before the accidental is applied: B#3 is 48 + 11 + 1 = 60 and Cb4 is 60 - 1 = 59.
  const Case cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C-1", 0}, {"G9", 127},
                        {"B#3", 60}, {"Cb4", 59}, {"E5", 76}};
  for (const Case& c : cases) EXPECT_EQ(sound::ParsePitch(c.name), c.key) << c.name;
  // G#9 is well formed but would be key 128, one past the highest MIDI key.
  for (const char* bad : {"H4", "C", "c4", "C#", "C4x", "G#9", ""}) EXPECT_THROW(sound::ParsePitch(bad), sound::ScoreError) << bad;
}

TEST(ParseMelodyTest, LengthsAndRestsLandOnTheRightTicks) {
  const sound::Melody m = sound::ParseMelody("C4:q. D4:e R:q E4:s F4:s G4:e | C5:w", sound::kFourFour);
  ASSERT_EQ(m.notes.size(), 6u);
  // In 4/4 a quarter is 12 ticks, so a dotted quarter is 18 and a sixteenth 3. The rest adds no
  // note but moves time on from 24 to 36, where E4 starts.
  const int ticks[] = {0, 18, 36, 39, 42, 48};
  const int lengths[] = {18, 6, 3, 3, 6, 48};
  for (std::size_t i = 0; i < m.notes.size(); ++i) {
    EXPECT_EQ(m.notes[i].tick, ticks[i]) << i;
    EXPECT_EQ(m.notes[i].length, lengths[i]) << i;
  }
  EXPECT_EQ(m.notes[5].key, 72);
  EXPECT_EQ(m.ticks, 96);

  // In 6/8 an eighth is a third of the dotted-quarter beat.
  const sound::Melody six = sound::ParseMelody("C4:q D4:e E4:q. | G4:h.", sound::kSixEight);
  // The quarter is therefore 8 ticks and the eighth 4, which puts the third note at 12; each bar
  // lasts 24.
  EXPECT_EQ(six.notes[1].tick, 8);
  EXPECT_EQ(six.notes[2].tick, 12);
  EXPECT_EQ(six.ticks, 48);
}

TEST(ParseMelodyTest, ReportsSlipsWithTheirBar) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // The totals in the messages are ticks: three quarters make 36, and three dotted quarters plus a
  // dotted eighth make 3 * 18 + 9 = 63.
  const Case cases[] = {
      {"C4:q C4:q C4:q | C4:q C4:q C4:q C4:q", "bar 1 lasts 36"},
      {"C4:q C4:q C4:q C4:q | C4:q C4:x C4:h", "bar 2"},
      {"C4:q C4:q C4:h | C4 C4:q C4:h", "has no length"},
      {"C4:w | X4:w", "bad pitch"},
      {"C4:q. C4:q. C4:q. C4:e.", "lasts 63"},
  };
  for (const Case& c : cases) {
    try {
      sound::ParseMelody(c.text, sound::kFourFour);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const sound::ScoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(ParseChordsTest, SplitsBarsEvenlyAndKnowsTheQualities) {
  const auto chords = sound::ParseChords("C | F G7 | Am Dm7 Bb E", sound::kFourFour);
  ASSERT_EQ(chords.size(), 7u);
  // A 48-tick bar is shared equally by its chords, so F and G7 get 24 each and the four chords of
  // bar 3 get 12 each. Roots are semitones above C.
  EXPECT_EQ(chords[1].tick, 48);
  EXPECT_EQ(chords[1].length, 24);
  EXPECT_EQ(chords[2].root, 7);
  EXPECT_EQ(chords[2].intervals, (std::vector<int>{0, 4, 7, 10}));
  EXPECT_EQ(chords[3].intervals, (std::vector<int>{0, 3, 7}));
  EXPECT_EQ(chords[4].intervals, (std::vector<int>{0, 3, 7, 10}));
  EXPECT_EQ(chords[5].root, 10);
  EXPECT_EQ(chords[6].tick, 96 + 36);
  // Three chords are refused in 4/4 even though 48 / 3 = 16 would be a whole number of ticks.
  EXPECT_THROW(sound::ParseChords("C F G", sound::kFourFour), sound::ScoreError);
  EXPECT_THROW(sound::ParseChords("Cmaj9", sound::kFourFour), sound::ScoreError);
}

TEST(ArrangeTest, ChordsMustCoverTheMelody) {
  const sound::Song song{"test", sound::kFourFour, "C4:w | C4:w", "C"};
  sound::Section section;
  // The section holds only a pointer, so the song must outlive the track. Its melody lasts two
  // bars and its chords one.
  section.song = &song;
  const sound::MusicTrack track{"test", 100, {section}};
  EXPECT_THROW(sound::Arrange(track), sound::ScoreError);
}

TEST(MusicTracksTest, EveryTrackArrangesToAGentleLoopOfTheRightLength) {
  std::set<std::string> names;
  for (const sound::MusicTrack& track : sound::MusicTracks()) {
    names.insert(std::string(track.name));
    const sound::Score score = sound::Arrange(track);
    // Ticks become beats, then seconds: at 100 bpm a 60-second loop is 100 beats.
    const double seconds = score.ticks / static_cast<double>(sound::kTicksPerBeat) * 60.0 / track.bpm;
    EXPECT_GE(seconds, 45.0) << track.name;
    EXPECT_LE(seconds, 90.0) << track.name;
    EXPECT_GE(track.bpm, 70) << track.name;
    EXPECT_LE(track.bpm, 120) << track.name;
    for (const sound::ScoreEvent& e : score.events) {
      ASSERT_GE(e.tick, 0);
      // A note may ring past the end of the score, but by no more than one beat.
      ASSERT_LE(e.tick + e.length, score.ticks + sound::kTicksPerBeat) << track.name;
      ASSERT_LE(e.velocity, 100) << track.name << ": nothing is played hard";
      ASSERT_TRUE(e.key >= 28 && e.key <= 108) << track.name << " key " << e.key;
    }
    // Comparing the two conditions checks both directions: channel 9, the MIDI drum channel
    // counted from 0, must use the percussion bank 128, and no other channel may.
    for (const sound::ChannelSetup& c : score.channels) EXPECT_EQ(c.channel == 9, c.bank == 128) << track.name;
  }
  EXPECT_EQ(names, (std::set<std::string>{"kids", "carwash", "colouring"}));
}

TEST(MusicTracksTest, TwinkleIsWrittenOutInFull) {
  // The kids track opens with the 12 bars of the tune: 42 notes, the first on C.
  const sound::MusicTrack& kids = sound::MusicTracks().front();
  // Relies on order: the kids track must stay first in the list and the tune must stay its first
  // section.
  const sound::Section& first = kids.sections.front();
  const sound::Melody m = sound::ParseMelody(first.song->melody, first.song->meter);
  EXPECT_EQ(m.notes.size(), 42u);
  EXPECT_EQ(m.ticks, 12 * 48);
  EXPECT_EQ(m.notes.front().key, 60);
  EXPECT_EQ(m.notes.back().key, 60);
}

TEST(EvenedGainsTest, SmoothsSampleStepsButKeepsTheSlope) {
  // Loudness falls 0.5 dB per key, but keys 4..7 come from a sample 6 dB too quiet.
  std::vector<int> keys;
  std::vector<double> db;
  for (int k = 0; k < 12; ++k) {
    keys.push_back(60 + k);
    db.push_back(-10.0 - 0.5 * k - (k >= 4 && k < 8 ? 6.0 : 0.0));
  }
  // The 6 dB dip lies within the 8 dB limit, so it can be evened out completely.
  const std::vector<float> gains = sound::EvenedGains(keys, db, 8.0);
  std::vector<double> evened;
  // A gain multiplies amplitude, so in decibels it is added to the measured loudness.
  for (std::size_t i = 0; i < keys.size(); ++i) evened.push_back(db[i] + 20.0 * std::log10(gains[i]));
  for (std::size_t i = 1; i < evened.size(); ++i) {
    EXPECT_LT(evened[i], evened[i - 1] + 1e-9) << "the fall from bass to treble stays";
    EXPECT_NEAR(evened[i] - evened[i - 1], evened[1] - evened[0], 1e-6) << "no step is left at key " << keys[i];
  }
  // A correction never exceeds its limit.
  db[6] = -60.0;
  for (float g : sound::EvenedGains(keys, db, 3.0)) EXPECT_LE(std::fabs(20.0 * std::log10(g)), 3.0 + 1e-4);
  // A single note has no neighbours to be evened against, so its gain is exactly 1.
  EXPECT_EQ(sound::EvenedGains({60}, {-10.0}, 8.0), (std::vector<float>{1.0f}));
}

TEST(NoteSetsTest, CoverWhatTheInstrumentsPlay) {
  std::set<std::string> piano, xylophone, drum, keyboard;
  for (const sound::NoteSet& set : sound::NoteSets()) {
    // A set with an unfamiliar name falls through to keyboard, where the exact comparison at the
    // end exposes its files.
    std::set<std::string>* files = set.name == "piano" ? &piano : set.name == "xylophone" ? &xylophone
                                 : set.name == "drum"  ? &drum  : &keyboard;
    for (const sound::NoteJob& n : set.notes) {
      EXPECT_TRUE(files->insert(n.file).second) << set.name << " repeats " << n.file;
      EXPECT_GT(n.length, n.hold) << n.file;
      EXPECT_GT(n.length, n.fade) << n.file;
    }
  }
  // Keys 21 to 108 are 88 names, so the count and the two ends are checked together. The xylophone
  // and drum checks below allow extra files.
  EXPECT_EQ(piano.size(), 88u);
  EXPECT_TRUE(piano.count("21") && piano.count("108"));
  for (int key = 72; key <= 96; ++key) EXPECT_TRUE(xylophone.count(std::to_string(key))) << key;
  for (const char* pad : {"kick", "snare", "hihat_closed", "hihat_open", "tom_low", "tom_mid", "tom_high", "crash", "ride"})
    EXPECT_TRUE(drum.count(pad)) << pad;
  EXPECT_EQ(keyboard, (std::set<std::string>{"Instrument1", "Instrument2", "Instrument3"}));
}

}  // namespace
