/*
 * Defines the background tracks as data: song texts, two presets that turn a song into a section,
 * and one function per track that adjusts the presets and queues the sections. Nothing is parsed
 * here; a slip in a text shows as a ScoreError when Arrange runs on the track. Sections hold a
 * pointer to their song, which works because the songs are namespace-level constants that outlive
 * them.
 */
#include "tools/music/songs.h"

// Traditional children's songs, all long in the public domain, written out in C major. The
// melodies are the commonly sung versions; the chords are plain and the tempos moderate, so the
// music sits calmly under a toddler's play.

namespace sound {
namespace {

// Adjacent literals join into one text, so each melody line but the last ends in the "|" that
// closes its bar. Melody and chords both come to 12 bars, and the two must match.
const Song kTwinkle{
    "Twinkle, Twinkle, Little Star",
    kFourFour,
    "C4:q C4:q G4:q G4:q | A4:q A4:q G4:h | F4:q F4:q E4:q E4:q | D4:q D4:q C4:h |"
    "G4:q G4:q F4:q F4:q | E4:q E4:q D4:h | G4:q G4:q F4:q F4:q | E4:q E4:q D4:h |"
    "C4:q C4:q G4:q G4:q | A4:q A4:q G4:h | F4:q F4:q E4:q E4:q | D4:q D4:q C4:h",
    "C | F C | F C | G C | C F | C G | C F | C G | C | F C | F C | G C",
};

// The last two bars have four chords, one per quarter. Under the Lullaby pattern each has room for
// two eighths, its lowest and its highest key.
const Song kFrereJacques{
    "Frère Jacques",
    kFourFour,
    "C4:q D4:q E4:q C4:q | C4:q D4:q E4:q C4:q | E4:q F4:q G4:h | E4:q F4:q G4:h |"
    "G4:e A4:e G4:e F4:e E4:q C4:q | G4:e A4:e G4:e F4:e E4:q C4:q | C4:q G3:q C4:h | C4:q G3:q C4:h",
    "C | C | C | C | C | C | C G C C | C G C C",
};

const Song kMary{
    "Mary Had a Little Lamb",
    kFourFour,
    "E4:q D4:q C4:q D4:q | E4:q E4:q E4:h | D4:q D4:q D4:h | E4:q G4:q G4:h |"
    "E4:q D4:q C4:q D4:q | E4:q E4:q E4:q E4:q | D4:q D4:q E4:q D4:q | C4:w",
    "C | C | G | C | C | C | G | C",
};

// The pickup to the next phrase is written into the bar before it: "C4:h. G3:q" is 36 + 12 = 48
// ticks.
const Song kOldMacDonald{
    "Old MacDonald Had a Farm",
    kFourFour,
    "C4:q C4:q C4:q G3:q | A3:q A3:q G3:h | E4:q E4:q D4:q D4:q | C4:h. G3:q |"
    "C4:q C4:q C4:q G3:q | A3:q A3:q G3:h | E4:q E4:q D4:q D4:q | C4:h. G3:e G3:e |"
    "C4:q C4:q C4:q G3:e G3:e | C4:q C4:q C4:h | C4:e C4:e C4:q C4:e C4:e C4:q | C4:e C4:e C4:e C4:e C4:q C4:q |"
    "C4:q C4:q C4:q G3:q | A3:q A3:q G3:h | E4:q E4:q D4:q D4:q | C4:w",
    "C | F C | C G | C | C | F C | C G | C | C | C | C | C | C | F C | C G | C",
};

const Song kLondonBridge{
    "London Bridge Is Falling Down",
    kFourFour,
    "G4:e. A4:s G4:e F4:e E4:e F4:e G4:q | D4:e E4:e F4:q E4:e F4:e G4:q |"
    "G4:e. A4:s G4:e F4:e E4:e F4:e G4:q | D4:q G4:q E4:e C4:q.",
    "C | G C | C | G C",
};

// A 6/8 bar is 24 ticks: "q." fills a beat of 12, and so does "q" plus "e" as 8 + 4.
const Song kRowYourBoat{
    "Row, Row, Row Your Boat",
    kSixEight,
    "C4:q. C4:q. | C4:q D4:e E4:q. | E4:q D4:e E4:q F4:e | G4:h. |"
    "C5:e C5:e C5:e G4:e G4:e G4:e | E4:e E4:e E4:e C4:e C4:e C4:e | G4:q F4:e E4:q D4:e | C4:h.",
    "C | C | C | C | C | C | G | C",
};

const Song kAuClairDeLaLune{
    "Au clair de la lune",
    kFourFour,
    "C4:q C4:q C4:q D4:q | E4:h D4:h | C4:q E4:q D4:q D4:q | C4:w |"
    "C4:q C4:q C4:q D4:q | E4:h D4:h | C4:q E4:q D4:q D4:q | C4:w |"
    "D4:q D4:q D4:q D4:q | A3:h A3:h | D4:q C4:q B3:q A3:q | G3:w |"
    "C4:q C4:q C4:q D4:q | E4:h D4:h | C4:q E4:q D4:q D4:q | C4:w",
    "C | C G | C G | C | C | C G | C G | C | G | Dm | Dm G | G | C | C G | C G | C",
};

const Song kHotCrossBuns{
    "Hot Cross Buns",
    kFourFour,
    "E4:q D4:q C4:h | E4:q D4:q C4:h | C4:e C4:e C4:e C4:e D4:e D4:e D4:e D4:e | E4:q D4:q C4:h",
    "C G C C | C G C C | C C G G | C G C C",
};

// General MIDI programs (0-based) of the gentle instruments the tracks use.
constexpr int kPiano = 0;
constexpr int kCelesta = 8;
constexpr int kGlockenspiel = 9;
constexpr int kMusicBox = 10;
constexpr int kMarimba = 12;
constexpr int kXylophone = 13;
constexpr int kPizzicato = 45;
constexpr int kHarp = 46;

Section Calm(const Song& song, Instrument melody, int velocity) {
  Section s;
  s.song = &song;
  s.melody = melody;
  // An octave up, the lead clears the chords: the lowest note in the songs, G3, becomes 67, just
  // over the chord keys' top of 66.
  s.melodyShift = 12;
  s.melodyVelocity = velocity;
  s.style = Accompaniment::Lullaby;
  s.chords = Instrument{kPiano, 44, 45, 80};
  s.chordVelocity = 40;
  s.bass = Instrument{kPizzicato, 64, 30, 96};
  s.bassVelocity = 58;
  return s;
}

Section Bouncy(const Song& song, Instrument melody, int velocity) {
  Section s;
  s.song = &song;
  s.melody = melody;
  s.melodyShift = 12;
  s.melodyVelocity = velocity;
  // Sway needs the three eighths per beat of compound time for its two chords after each bass
  // note.
  s.style = song.meter.eighthTicks == kSixEight.eighthTicks ? Accompaniment::Sway : Accompaniment::Bounce;
  s.chords = Instrument{kPiano, 44, 40, 80};
  s.chordVelocity = 44;
  s.bass = Instrument{kPizzicato, 64, 25, 100};
  s.bassVelocity = 68;
  s.percussion = true;
  return s;
}

MusicTrack Kids() {
  MusicTrack track{"kids", 100, {}};
  track.sections.push_back(Calm(kTwinkle, Instrument{kMusicBox, 64, 60, 110}, 84));
  Section frere = Calm(kFrereJacques, Instrument{kCelesta, 64, 55, 110}, 82);
  frere.chords = Instrument{kMarimba, 44, 45, 90};
  frere.chordVelocity = 50;
  track.sections.push_back(frere);
  Section mary = Calm(kMary, Instrument{kMarimba, 64, 50, 110}, 86);
  mary.doubled = true;
  mary.melodyDouble = Instrument{kGlockenspiel, 84, 60, 70};
  // Shifts count from the written melody, not from the lead, so 24 puts the double one octave
  // above a lead at 12.
  mary.doubleShift = 24;
  mary.doubleVelocity = 40;
  track.sections.push_back(mary);
  return track;
}

// The sections use nine melodic channels, 0 to 8, so one more program and pan pair would be given
// channel 10.
MusicTrack CarWash() {
  MusicTrack track{"carwash", 105, {}};
  Section farm = Bouncy(kOldMacDonald, Instrument{kMarimba, 64, 45, 110}, 88);
  farm.doubled = true;
  farm.melodyDouble = Instrument{kXylophone, 84, 50, 70};
  farm.doubleShift = 24;
  farm.doubleVelocity = 42;
  track.sections.push_back(farm);
  track.sections.push_back(Bouncy(kLondonBridge, Instrument{kXylophone, 64, 50, 100}, 80));
  Section bridge = Bouncy(kLondonBridge, Instrument{kGlockenspiel, 64, 55, 90}, 64);
  bridge.doubled = true;
  bridge.melodyDouble = Instrument{kMarimba, 64, 45, 110};
  // Same shift as the lead, so the two instruments play in unison.
  bridge.doubleShift = 12;
  bridge.doubleVelocity = 70;
  track.sections.push_back(bridge);
  // A beat is 12 ticks in both meters, so this 6/8 song's dotted quarter lasts as long as the
  // quarter of the 4/4 songs before it.
  Section boat = Bouncy(kRowYourBoat, Instrument{kCelesta, 64, 55, 110}, 84);
  boat.chords = Instrument{kMarimba, 44, 40, 90};
  track.sections.push_back(boat);
  Section boat2 = Bouncy(kRowYourBoat, Instrument{kMusicBox, 64, 55, 110}, 84);
  boat2.chords = Instrument{kMarimba, 44, 40, 90};
  track.sections.push_back(boat2);
  return track;
}

MusicTrack Colouring() {
  MusicTrack track{"colouring", 84, {}};
  Section moon = Calm(kAuClairDeLaLune, Instrument{kCelesta, 64, 65, 110}, 78);
  moon.chords = Instrument{kHarp, 44, 55, 90};
  moon.chordVelocity = 46;
  moon.bass = Instrument{kPiano, 64, 40, 80};
  moon.bassVelocity = 48;
  track.sections.push_back(moon);
  // Copied after the edits above, so it keeps the harp chords and piano bass; buns2 in turn starts
  // from the finished buns.
  Section buns = moon;
  buns.song = &kHotCrossBuns;
  buns.melody = Instrument{kMusicBox, 64, 65, 110};
  buns.melodyVelocity = 84;
  track.sections.push_back(buns);
  Section buns2 = buns;
  buns2.melody = Instrument{kMarimba, 64, 55, 110};
  buns2.doubled = true;
  buns2.melodyDouble = Instrument{kCelesta, 84, 65, 80};
  buns2.doubleShift = 24;
  buns2.doubleVelocity = 40;
  track.sections.push_back(buns2);
  return track;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep
// pointers to its tracks.
const std::vector<MusicTrack>& MusicTracks() {
  static const std::vector<MusicTrack> tracks = {Kids(), CarWash(), Colouring()};
  return tracks;
}

}  // namespace sound
