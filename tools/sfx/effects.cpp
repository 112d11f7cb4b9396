/*
 * Synthesises the sound effects in code: a recipe mixes tones, noise bursts, bells and bubbles
 * into a float track and finishes it with reverb. It returns the track with a period, zero for a
 * one-shot and the frame count of one turn for a loop. Loops are written twice over in one track,
 * so tails from the first turn already sound when the second begins, and RenderEffect keeps the
 * second. Effects lists the recipes by name; RenderEffect runs one, trims or cuts it and sets the
 * level last. Recipes share no state, but the order of random draws within one shapes its sound.
 */
#include "tools/sfx/effects.h"
#include "tools/sfx/effects_carwash.h"
#include "tools/sfx/effects_puzzles.h"

#include "tools/sfx/effects_drawpad.h"
#include "tools/sfx/effects_tracing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/common/pcm_edit.h"
#include "tools/sfx/filter.h"
#include "tools/sfx/oscillator.h"

// Every recipe aims at a toy: rounded sine and triangle tones, noise always filtered, short
// attacks softened by a millisecond or two, and a little room so nothing sounds dry and hard.

namespace sound {
namespace {

// MIDI key to frequency in equal temperament, with A4 (69) at 440 Hz. Key 79 lies ten semitones
// up: 440 * 2^(10/12) is about 784 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The zero period marks a one-shot: RenderEffect tests it and trims and fades instead of cutting a
// loop.
RawEffect OneShot(Track track) { return {std::move(track), 0}; }

// A loop under construction: two periods of track, the first one a warm-up.
struct Loop {
  double period;            // seconds
  // Must stay declared before track: members are initialised in declaration order, and the
  // constructor sizes track from frames.
  std::size_t frames;       // frames per period
  Track track;

  explicit Loop(double seconds) : period(seconds), frames(FrameAt(seconds)), track(2 * frames, 0.0f) {}
  // Length of the whole track, warm-up included. Steady noise beds ask for a second more than
  // this, so that their end falls outside the kept period.
  double Seconds() const { return 2.0 * period; }
  // The rate nearest to hz that completes a whole number of cycles in one period.
  double Fit(double hz) const { return std::max(1.0, std::round(hz * period)) / period; }
  // Moves the track out, so the Loop is spent afterwards. The non-zero frame count sends
  // RenderEffect down its loop path.
  RawEffect Done() { return {std::move(track), frames}; }
};

// A marimba-like struck wooden bar: the fundamental and its fourth harmonic, both short.
void AddWoodBar(Track& track, double at, double hz, float amp, double decay) {
  // Timing scales from decay: with 0.16 the body lasts 1.12 s and the overtone 0.32 s with a decay
  // of 0.04, so the bright part dies first and the fundamental rings on.
  Tone body;
  body.startHz = body.endHz = hz;
  body.attack = 0.002;
  body.decay = decay;
  body.length = decay * 7.0;
  body.amp = amp;
  AddTone(track, at, body);
  Tone overtone = body;
  overtone.startHz = overtone.endHz = hz * 3.99;
  overtone.decay = decay * 0.25;
  overtone.length = decay * 2.0;
  overtone.amp = amp * 0.18f;
  AddTone(track, at, overtone);
}

// A single low "putt" of a toy engine.
void AddPutt(Track& track, double at, float amp, double hz, std::uint64_t seed) {
  // The pitch drops from 1.8 times hz to hz within 20 ms, which gives the knock at the front: a
  // putt at 95 Hz starts at 171 Hz.
  Tone thump;
  thump.startHz = hz * 1.8;
  thump.endHz = hz;
  thump.glide = 0.02;
  thump.attack = 0.002;
  thump.decay = 0.022;
  thump.length = 0.09;
  thump.amp = amp;
  AddTone(track, at, thump);
  NoiseBurst puff;
  puff.colour = NoiseColour::Pink;
  puff.mode = FilterMode::Low;
  puff.cutoff = Curve{{0.0, 900.0}, {0.04, 350.0}};
  // The level reaches zero at 0.04 s, where the burst's length ends, so the noise stops without a
  // step.
  puff.level = Curve{{0.0, 1.0}, {0.04, 0.0}};
  puff.length = 0.04;
  puff.amp = amp * 0.35f;
  // The caller chooses the seed: CarStart draws a new one per putt, while CarDrive reuses one list
  // so that its two periods match.
  puff.seed = seed;
  AddNoise(track, at, puff);
}

// ---------------------------------------------------------------------------------------------
// Interface sounds

RawEffect ButtonClick() {
  Track t = MakeTrack(0.15);
  Tone tok;
  tok.startHz = 1400.0;
  tok.endHz = 720.0;
  tok.glide = 0.02;
  tok.attack = 0.0012;
  tok.decay = 0.022;
  tok.length = 0.12;
  AddTone(t, 0.0, tok);
  AddWoodBar(t, 0.0, 1900.0, 0.25f, 0.012);
  NoiseBurst tick;
  tick.cutoff = Curve{{0.0, 3200.0}};
  tick.q = 1.2;
  tick.level = Curve{{0.0, 1.0}, {0.008, 0.0}};
  tick.length = 0.01;
  tick.amp = 0.12f;
  tick.seed = SeedFor("ButtonClick");
  AddNoise(t, 0.0, tick);
  AddReverb(t, 0.12f, 0.2, 0.6);
  return OneShot(std::move(t));
}

// The shine layer copies the rise and doubles both ends, 720 to 1800 Hz, so the two glide in
// parallel an octave apart. The bell enters at 0.11 s, just before the glide settles at 0.13 s.
RawEffect PopUpShow() {
  Track t = MakeTrack(0.45);
  Tone rise;
  rise.startHz = 360.0;
  rise.endHz = 900.0;
  rise.glide = 0.13;
  rise.attack = 0.006;
  rise.decay = 0.11;
  rise.length = 0.34;
  AddTone(t, 0.0, rise);
  Tone shine = rise;
  shine.wave = Wave::Triangle;
  shine.startHz *= 2.0;
  shine.endHz *= 2.0;
  shine.amp = 0.12f;
  shine.lowpassHz = 3500.0;
  AddTone(t, 0.0, shine);
  AddBell(t, 0.11, 1760.0, 0.22f, 0.12, 0.4);
  AddReverb(t, 0.22f, 0.35, 0.5);
  return OneShot(std::move(t));
}

// The counterpart of PopUpShow: the same layering with the glide turned downwards, 880 to 330 Hz,
// and no bell at the end.
RawEffect PopUpHide() {
  Track t = MakeTrack(0.45);
  Tone fall;
  fall.startHz = 880.0;
  fall.endHz = 330.0;
  fall.glide = 0.16;
  fall.attack = 0.006;
  fall.decay = 0.1;
  fall.length = 0.34;
  AddTone(t, 0.0, fall);
  Tone body = fall;
  body.wave = Wave::Triangle;
  body.startHz *= 2.0;
  body.endHz *= 2.0;
  body.amp = 0.1f;
  body.lowpassHz = 2500.0;
  AddTone(t, 0.0, body);
  AddReverb(t, 0.2f, 0.35, 0.5);
  return OneShot(std::move(t));
}

// Two bars a fourth apart, the second louder and longer so the phrase lands upwards. The bell
// shares the second bar's start of 0.12 s; move the two together.
RawEffect Correct() {
  Track t = MakeTrack(1.2);
  AddWoodBar(t, 0.0, Midi(79), 0.75f, 0.16);   // G5
  AddWoodBar(t, 0.12, Midi(84), 1.0f, 0.3);    // C6
  AddBell(t, 0.12, Midi(96), 0.16f, 0.25, 0.5);  // a glint an octave above
  AddReverb(t, 0.22f, 0.45, 0.5);
  return OneShot(std::move(t));
}

// The first note ends at 0.17 s and the second starts at 0.19 s, so they stay separate. Beneath
// them one long tone slides from 165 to 124 Hz, about an octave below where the pair begins and
// ends.
RawEffect Error() {
  Track t = MakeTrack(0.85);
  Tone first;
  first.wave = Wave::Square;
  first.startHz = first.endHz = 330.0;
  first.attack = 0.012;
  first.decay = 0.07;
  first.length = 0.17;
  first.lowpassHz = 900.0;
  AddTone(t, 0.0, first);
  Tone second = first;
  second.startHz = 262.0;
  second.endHz = 247.0;
  second.glide = 0.3;
  second.decay = 0.13;
  second.length = 0.5;
  AddTone(t, 0.19, second);
  Tone roundness;
  roundness.startHz = 165.0;
  roundness.endHz = 124.0;
  roundness.glide = 0.5;
  roundness.attack = 0.02;
  roundness.decay = 0.2;
  roundness.length = 0.5;
  roundness.amp = 0.35f;
  AddTone(t, 0.0, roundness);
  AddReverb(t, 0.15f, 0.3, 0.6);
  return OneShot(std::move(t));
}

// The under layer is a copy with both ends halved, 260 to 125 Hz, so vibrato, glide and envelope
// match and the two move as one voice.
RawEffect Error2() {
  Track t = MakeTrack(0.7);
  Tone wah;
  wah.wave = Wave::Triangle;
  wah.startHz = 520.0;
  wah.endHz = 250.0;
  wah.glide = 0.45;
  wah.attack = 0.015;
  wah.decay = 0.25;
  wah.length = 0.58;
  wah.vibratoHz = 9.0;
  wah.vibratoSemitones = 0.6;
  wah.lowpassHz = 1800.0;
  AddTone(t, 0.0, wah);
  Tone under = wah;
  under.wave = Wave::Sine;
  under.startHz /= 2.0;
  under.endHz /= 2.0;
  under.amp = 0.3f;
  AddTone(t, 0.0, under);
  AddReverb(t, 0.15f, 0.3, 0.6);
  return OneShot(std::move(t));
}

// The second note settles at 1320 Hz, a fifth above the first. It enters at 0.06 s while the first
// lasts until 0.07 s, so they join without a gap.
RawEffect Select() {
  Track t = MakeTrack(0.3);
  Tone a;
  a.startHz = a.endHz = 880.0;
  a.attack = 0.003;
  a.decay = 0.03;
  a.length = 0.07;
  AddTone(t, 0.0, a);
  Tone b = a;
  b.startHz = 1240.0;
  b.endHz = 1320.0;
  b.glide = 0.02;
  b.decay = 0.06;
  b.length = 0.2;
  AddTone(t, 0.06, b);
  Tone shine = b;
  shine.wave = Wave::Triangle;
  shine.startHz *= 2.0;
  shine.endHz *= 2.0;
  shine.amp = 0.08f;
  shine.lowpassHz = 4000.0;
  AddTone(t, 0.06, shine);
  AddReverb(t, 0.15f, 0.3, 0.5);
  return OneShot(std::move(t));
}

// A toy camera taking a picture (the colouring book's "saved" moment): the shutter's two soft
// clicks, open and close, then a quick rising sparkle so it sounds like a small reward.
RawEffect Shutter() {
  Track t = MakeTrack(1.0);
  Random random(SeedFor("shutter"));
  // The generator is captured by reference, so each click draws its own seed from the sequence
  // that the sparkle below goes on using. An extra draw here would change the glints that follow.
  auto click = [&](double at, double noiseHz, double tokHz, float amp) {
    NoiseBurst snap;
    snap.cutoff = Curve{{0.0, noiseHz}};
    snap.q = 1.4;
    snap.level = Curve{{0.0, 1.0}, {0.012, 0.0}};
    snap.length = 0.014;
    snap.amp = amp;
    snap.seed = random.Next();
    AddNoise(t, at, snap);
    Tone tok;
    tok.startHz = tokHz * 1.6;
    tok.endHz = tokHz;
    tok.glide = 0.01;
    tok.attack = 0.001;
    tok.decay = 0.012;
    tok.length = 0.05;
    tok.amp = amp * 0.6f;
    AddTone(t, at, tok);
  };
  click(0.0, 2600.0, 700.0, 0.9f);
  click(0.075, 1700.0, 480.0, 1.0f);
  static constexpr double notes[] = {91, 96, 100};  // G6 C7 E7
  for (int i = 0; i < 3; ++i) AddBell(t, 0.16 + 0.05 * i, Midi(notes[i]), i == 2 ? 0.45f : 0.32f, i == 2 ? 0.3 : 0.16, 0.4);
  // Glints step by 0.06 s with at most 0.03 s of jitter, so they keep their order.
  for (int i = 0; i < 5; ++i)
    AddBell(t, 0.27 + 0.06 * i + random.Range(0.0f, 0.03f), random.Range(4200.0f, 6500.0f), random.Range(0.05f, 0.1f),
            0.05, 0.2);
  Soften(t, 9000.0);
  AddReverb(t, 0.2f, 0.4, 0.5);
  return OneShot(std::move(t));
}

// ---------------------------------------------------------------------------------------------
// Bubbles and pops

RawEffect PoppingBubble() {
  // A main bubble, a fainter and higher one 18 ms later, and a 6 ms noise click that sharpens the
  // onset.
  Track t = MakeTrack(0.25);
  AddBubble(t, 0.0, 480.0, 2.3, 0.09, 1.0f);
  AddBubble(t, 0.018, 900.0, 1.8, 0.05, 0.35f);
  NoiseBurst click;
  click.cutoff = Curve{{0.0, 2800.0}};
  click.q = 1.0;
  click.level = Curve{{0.0, 1.0}, {0.005, 0.0}};
  click.length = 0.006;
  click.amp = 0.25f;
  click.seed = SeedFor("poppingBubble");
  AddNoise(t, 0.0, click);
  AddReverb(t, 0.1f, 0.25, 0.5);
  return OneShot(std::move(t));
}

// Starts lower and lasts longer than PoppingBubble, and has no noise click, so its onset is
// softer.
RawEffect Bubble() {
  Track t = MakeTrack(0.35);
  AddBubble(t, 0.0, 250.0, 2.4, 0.19, 1.0f);
  AddBubble(t, 0.012, 520.0, 1.6, 0.08, 0.22f);
  AddReverb(t, 0.14f, 0.3, 0.5);
  return OneShot(std::move(t));
}

// Three bubbles, each starting higher and quieter than the one before. Small gaps keep them apart:
// the first ends at 0.075 s, the next starts at 0.09 s.
RawEffect BubbleSfx() {
  Track t = MakeTrack(0.5);
  AddBubble(t, 0.0, 700.0, 1.7, 0.075, 0.9f);
  AddBubble(t, 0.09, 950.0, 1.6, 0.065, 0.75f);
  AddBubble(t, 0.17, 1250.0, 1.5, 0.075, 0.65f);
  AddReverb(t, 0.16f, 0.35, 0.5);
  return OneShot(std::move(t));
}

RawEffect Explode() {
  Track t = MakeTrack(1.3);
  Random random(SeedFor("explode"));
  NoiseBurst burst;
  burst.colour = NoiseColour::Pink;
  burst.mode = FilterMode::Low;
  // The cutoff falls from 3500 to 300 Hz while the level dies away, so the blast darkens as it
  // fades. The 4 ms climb from zero avoids a hard edge at the onset.
  burst.cutoff = Curve{{0.0, 3500.0}, {0.05, 1600.0}, {0.5, 300.0}};
  burst.q = 0.8;
  burst.level = Curve{{0.0, 0.0}, {0.004, 1.0}, {0.1, 0.45}, {0.3, 0.15}, {0.6, 0.0}};
  burst.length = 0.6;
  burst.seed = random.Next();
  AddNoise(t, 0.0, burst);
  Tone thump;
  thump.startHz = 95.0;
  thump.endHz = 45.0;
  thump.glide = 0.2;
  thump.attack = 0.004;
  thump.decay = 0.09;
  thump.length = 0.35;
  thump.amp = 0.9f;
  AddTone(t, 0.0, thump);
  Tone rubber;
  rubber.startHz = 620.0;
  rubber.endHz = 180.0;
  rubber.glide = 0.04;
  rubber.attack = 0.001;
  rubber.decay = 0.02;
  rubber.length = 0.06;
  rubber.amp = 0.35f;
  AddTone(t, 0.0, rubber);
  for (int i = 0; i < 6; ++i)
    AddBell(t, 0.12 + 0.08 * i + random.Range(0.0f, 0.04f), random.Range(2400.0f, 4200.0f),
            random.Range(0.05f, 0.1f), 0.08, 0.3);
  Soften(t, 6000.0);
  AddReverb(t, 0.3f, 0.55, 0.5);
  return OneShot(std::move(t));
}

// ---------------------------------------------------------------------------------------------
// Awards and celebrations

RawEffect Coins() {
  Track t = MakeTrack(1.3);
  Random random(SeedFor("Coins"));
  static constexpr double times[] = {0.0, 0.07, 0.15, 0.21, 0.31, 0.43};
  for (double at : times) {
    // One base pitch is drawn per coin and its four partials are multiples of it, so coins differ
    // in pitch but share one character. A coin at 2000 Hz has its top partial at 7720 Hz.
    const double hz = random.Range(1900.0f, 2900.0f);
    // A coin's modes are inharmonic and close together, which gives the shimmer.
    static constexpr double ratios[] = {1.0, 1.47, 2.32, 3.86};
    static constexpr double levels[] = {1.0, 0.5, 0.3, 0.12};
    for (int p = 0; p < 4; ++p) {
      Tone ring;
      ring.startHz = ring.endHz = hz * ratios[p];
      ring.attack = 0.001;
      // Higher partials die sooner: a draw of 0.2 gives 0.2 for the first partial but 0.05 for the
      // fourth.
      ring.decay = random.Range(0.12f, 0.22f) / (1.0 + p);
      ring.length = 0.6;
      ring.amp = static_cast<float>(levels[p]) * random.Range(0.6f, 1.0f);
      AddTone(t, at, ring);
    }
    NoiseBurst clink;
    clink.cutoff = Curve{{0.0, 6000.0}};
    clink.q = 1.5;
    clink.level = Curve{{0.0, 1.0}, {0.006, 0.0}};
    clink.length = 0.008;
    clink.amp = 0.3f;
    clink.seed = random.Next();
    AddNoise(t, at, clink);
  }
  Soften(t, 9000.0);
  AddReverb(t, 0.18f, 0.4, 0.4);
  return OneShot(std::move(t));
}

RawEffect Star() {
  Track t = MakeTrack(1.8);
  Random random(SeedFor("Star"));
  static constexpr double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) AddBell(t, 0.07 * i, Midi(notes[i]), i == 3 ? 1.0f : 0.75f, i == 3 ? 0.5 : 0.3, 0.6);
  Tone sweep;
  sweep.startHz = 600.0;
  sweep.endHz = 2400.0;
  sweep.glide = 0.25;
  sweep.attack = 0.05;
  sweep.decay = 0.12;
  sweep.length = 0.4;
  sweep.amp = 0.12f;
  AddTone(t, 0.0, sweep);
  for (int i = 0; i < 22; ++i) {
    // The power above 1 crowds glints towards the start: a draw of 0.5 becomes 0.33, so the glint
    // falls at about 0.5 s, not 0.65 s.
    const double at = 0.2 + 0.9 * std::pow(random.Uniform(), 1.6);
    AddBell(t, at, random.Range(3000.0f, 6000.0f), random.Range(0.08f, 0.22f), 0.07, 0.2);
  }
  Soften(t, 10000.0);
  AddReverb(t, 0.3f, 0.6, 0.4);
  return OneShot(std::move(t));
}

RawEffect Win() {
  Track t = MakeTrack(3.2);
  // One horn note is two tones at the same pitch: a filtered saw at half level for the brassy edge
  // and a sine at full level for the body.
  auto horn = [&](double at, double note, double decay, double length, float amp) {
    Tone body;
    body.wave = Wave::Saw;
    body.startHz = body.endHz = Midi(note);
    body.attack = 0.018;
    body.decay = decay;
    body.length = length;
    body.amp = amp * 0.5f;
    body.lowpassHz = 2200.0;
    body.vibratoHz = 5.5;
    // Only notes longer than half a second get vibrato: the run's 0.14 s notes stay straight, the
    // chord's 2.4 s notes sway.
    body.vibratoSemitones = length > 0.5 ? 0.12 : 0.0;
    AddTone(t, at, body);
    Tone round = body;
    round.wave = Wave::Sine;
    round.amp = amp;
    round.lowpassHz = 0.0;
    AddTone(t, at, round);
  };
  // G4 C5 E5 G5, a short pause, then a held C major chord with a bell on top.
  static constexpr double run[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) horn(0.12 * i, run[i], 0.25, 0.14, 0.8f);
  // The run's last note ends at 0.36 + 0.14 = 0.5 s, which leaves a 0.1 s pause. Chord notes play
  // at 0.5 rather than 0.8, as four of them add up.
  for (double note : {72.0, 76.0, 79.0, 84.0}) horn(0.6, note, 0.6, 2.4, 0.5f);
  AddBell(t, 0.6, Midi(96), 0.25f, 0.5, 0.5);
  AddBell(t, 0.75, Midi(100), 0.15f, 0.4, 0.5);
  AddBell(t, 0.9, Midi(103), 0.12f, 0.4, 0.5);
  AddReverb(t, 0.25f, 0.55, 0.45);
  return OneShot(std::move(t));
}

// The climb and the burst meet at 1.15 s: whistle and hiss end there, pop and thump start there.
// Moving the burst means changing those lengths, the last points of the hiss's curves and both
// start times, and shifting the sparks that follow from 1.22 s.
RawEffect RocketMusic() {
  Track t = MakeTrack(2.5);
  Random random(SeedFor("rocketMusic"));
  Tone whistle;
  whistle.startHz = 700.0;
  whistle.endHz = 2100.0;
  whistle.glide = 1.1;
  whistle.attack = 0.12;
  whistle.decay = 3.0;
  whistle.length = 1.15;
  whistle.amp = 0.45f;
  whistle.vibratoHz = 13.0;
  whistle.vibratoSemitones = 0.25;
  AddTone(t, 0.0, whistle);
  NoiseBurst hiss;
  hiss.cutoff = Curve{{0.0, 1500.0}, {1.15, 3500.0}};
  hiss.q = 0.9;
  hiss.level = Curve{{0.0, 0.0}, {0.2, 0.5}, {1.1, 1.0}, {1.15, 0.0}};
  hiss.length = 1.15;
  hiss.amp = 0.1f;
  hiss.seed = random.Next();
  AddNoise(t, 0.0, hiss);
  // The pop: round and muffled rather than a bang.
  NoiseBurst pop;
  pop.colour = NoiseColour::Pink;
  pop.mode = FilterMode::Low;
  pop.cutoff = Curve{{0.0, 2500.0}, {0.35, 300.0}};
  pop.level = Curve{{0.0, 0.0}, {0.004, 1.0}, {0.08, 0.4}, {0.35, 0.0}};
  pop.length = 0.35;
  pop.amp = 0.8f;
  pop.seed = random.Next();
  AddNoise(t, 1.15, pop);
  Tone thump;
  thump.startHz = 120.0;
  thump.endHz = 50.0;
  thump.glide = 0.2;
  thump.attack = 0.003;
  thump.decay = 0.08;
  thump.length = 0.3;
  thump.amp = 0.6f;
  AddTone(t, 1.15, thump);
  for (int i = 0; i < 26; ++i) {
    // The power favours early sparks: 0.5 becomes 0.41, which puts the spark at about 1.57 s. The
    // latest start is 2.07 s, inside the 2.5 s track.
    const double at = 1.22 + 0.85 * std::pow(random.Uniform(), 1.3);
    AddBell(t, at, random.Range(2200.0f, 5000.0f), random.Range(0.05f, 0.16f), 0.06, 0.3);
  }
  Soften(t, 8000.0);
  AddReverb(t, 0.32f, 0.7, 0.45);
  return OneShot(std::move(t));
}

// Two bars struck at once make a single knock, the weaker 1300 Hz one adding a bright edge; the
// bell answers 35 ms later.
RawEffect PlayJigsaw() {
  Track t = MakeTrack(0.5);
  AddWoodBar(t, 0.0, 520.0, 1.0f, 0.05);
  AddWoodBar(t, 0.0, 1300.0, 0.3f, 0.02);
  AddBell(t, 0.035, Midi(91), 0.3f, 0.15, 0.4);
  AddReverb(t, 0.15f, 0.3, 0.5);
  return OneShot(std::move(t));
}

// The last bar starts at 4 * 0.065 = 0.26 s, the same moment as the bell an octave above it, so a
// change of spacing must also move the bell.
RawEffect StartPlay() {
  Track t = MakeTrack(1.0);
  static constexpr double notes[] = {72, 74, 76, 79, 84};
  for (int i = 0; i < 5; ++i) AddWoodBar(t, 0.065 * i, Midi(notes[i]), i == 4 ? 1.0f : 0.7f, i == 4 ? 0.25 : 0.12);
  AddBell(t, 0.26, Midi(96), 0.2f, 0.3, 0.4);
  AddReverb(t, 0.22f, 0.45, 0.5);
  return OneShot(std::move(t));
}

// ---------------------------------------------------------------------------------------------
// Car-wash tools (one-shots)

RawEffect TirePump() {
  Track t = MakeTrack(1.5);
  Random random(SeedFor("TirePump"));
  // Each stroke is laid out from its own start: air until 0.36 s, the knock at 0.35 s, the puff
  // from 0.37 to 0.49 s. The second stroke, 0.7 s later, sits a little higher.
  for (int stroke = 0; stroke < 2; ++stroke) {
    const double at = 0.7 * stroke;
    // Air squeezed through the hose: its pitch rises as the stroke goes down.
    NoiseBurst push;
    push.colour = NoiseColour::Pink;
    push.cutoff = Curve{{0.0, 900.0 + 150.0 * stroke}, {0.32, 2300.0 + 250.0 * stroke}};
    push.q = 2.2;
    push.level = Curve{{0.0, 0.0}, {0.08, 0.8}, {0.28, 1.0}, {0.36, 0.0}};
    push.length = 0.36;
    push.seed = random.Next();
    AddNoise(t, at, push);
    Tone squeak;
    squeak.startHz = 600.0 + 60.0 * stroke;
    squeak.endHz = 900.0 + 60.0 * stroke;
    squeak.glide = 0.3;
    squeak.attack = 0.08;
    squeak.decay = 0.5;
    squeak.length = 0.32;
    squeak.amp = 0.06f;
    AddTone(t, at, squeak);
    // The piston reaching the bottom, then a little puff from the valve.
    AddWoodBar(t, at + 0.35, 180.0, 0.5f, 0.03);
    NoiseBurst puff;
    puff.colour = NoiseColour::Pink;
    puff.cutoff = Curve{{0.0, 1800.0}, {0.12, 900.0}};
    puff.q = 1.2;
    puff.level = Curve{{0.0, 0.0}, {0.01, 0.5}, {0.12, 0.0}};
    puff.length = 0.12;
    puff.seed = random.Next();
    AddNoise(t, at + 0.37, puff);
  }
  Soften(t, 6000.0);
  AddReverb(t, 0.12f, 0.3, 0.6);
  return OneShot(std::move(t));
}

RawEffect Sponge() {
  Track t = MakeTrack(1.1);
  Random random(SeedFor("Sponge"));
  for (int squish = 0; squish < 3; ++squish) {
    const double at = 0.3 * squish;
    // The first and third squish sweep the filter up and the middle one sweeps it down, like a
    // hand rubbing to and fro.
    const bool up = squish % 2 == 0;
    NoiseBurst squelch;
    squelch.colour = NoiseColour::Pink;
    squelch.cutoff = up ? Curve{{0.0, 450.0}, {0.24, 1300.0}} : Curve{{0.0, 1200.0}, {0.24, 500.0}};
    squelch.q = 3.5;
    squelch.level = Curve{{0.0, 0.0}, {0.05, 1.0}, {0.15, 0.7}, {0.25, 0.0}};
    squelch.length = 0.25;
    squelch.seed = random.Next();
    AddNoise(t, at, squelch);
    // Tiny bubbles bursting in the foam.
    for (int b = 0; b < 9; ++b)
      AddBubble(t, at + random.Range(0.02f, 0.22f), random.Range(700.0f, 1800.0f), 1.5, random.Range(0.015f, 0.035f),
                random.Range(0.08f, 0.22f));
  }
  Soften(t, 6000.0);
  AddReverb(t, 0.1f, 0.3, 0.6);
  return OneShot(std::move(t));
}

RawEffect Shears() {
  Track t = MakeTrack(0.75);
  Random random(SeedFor("Shears"));
  for (int snip = 0; snip < 2; ++snip) {
    const double at = 0.22 * snip;
    // Raises the noise and ring of the second snip by 6 percent, 2900 to 3074 Hz for the lower
    // ring, so the pair does not sound like one snip repeated.
    const double detune = snip == 0 ? 1.0 : 1.06;
    NoiseBurst cut;
    cut.cutoff = Curve{{0.0, 4200.0 * detune}, {0.04, 6000.0 * detune}};
    cut.q = 2.0;
    cut.level = Curve{{0.0, 0.0}, {0.005, 1.0}, {0.04, 0.0}};
    cut.length = 0.045;
    cut.amp = 0.5f;
    cut.seed = random.Next();
    AddNoise(t, at, cut);
    for (double hz : {2900.0, 4150.0}) {
      Tone ring;
      ring.startHz = ring.endHz = hz * detune;
      ring.attack = 0.002;
      ring.decay = 0.035;
      ring.length = 0.2;
      ring.amp = 0.22f;
      AddTone(t, at + 0.03, ring);
    }
    Tone click;
    click.startHz = 1300.0;
    click.endHz = 650.0;
    click.glide = 0.01;
    click.attack = 0.001;
    click.decay = 0.012;
    click.length = 0.05;
    click.amp = 0.4f;
    AddTone(t, at + 0.035, click);
  }
  Soften(t, 6500.0);
  AddReverb(t, 0.12f, 0.3, 0.5);
  return OneShot(std::move(t));
}

RawEffect Leaves() {
  Track t = MakeTrack(1.4);
  Random random(SeedFor("Leaves"));
  // A quiet bed swells and fades under the crackle. Its filter is highest at 0.6 s, close to the
  // 0.575 s centre of the crackle's spread.
  NoiseBurst bed;
  bed.colour = NoiseColour::Pink;
  bed.cutoff = Curve{{0.0, 2200.0}, {0.6, 3000.0}, {1.2, 2000.0}};
  bed.q = 0.6;
  bed.level = Curve{{0.0, 0.0}, {0.3, 0.6}, {0.7, 0.5}, {1.2, 0.0}};
  bed.length = 1.2;
  bed.amp = 0.4f;
  bed.seed = random.Next();
  AddNoise(t, 0.0, bed);
  // The crackle of single leaves, densest in the middle of the rustle.
  for (int i = 0; i < 140; ++i) {
    // The mean of two uniform draws: a triangular spread, thin at the ends of the rustle.
    const double at = 1.15 * 0.5 * (random.Uniform() + random.Uniform());
    NoiseBurst crackle;
    crackle.cutoff = Curve{{0.0, random.Range(1500.0f, 3800.0f)}};
    crackle.q = 1.6;
    crackle.level = Curve{{0.0, 0.0}, {0.002, 1.0}, {0.02, 0.0}};
    crackle.length = random.Range(0.006f, 0.025f);
    crackle.amp = random.Range(0.2f, 0.9f);
    crackle.seed = random.Next();
    AddNoise(t, at, crackle);
  }
  Soften(t, 4500.0);
  AddReverb(t, 0.12f, 0.35, 0.6);
  return OneShot(std::move(t));
}

// ---------------------------------------------------------------------------------------------
// Toy engine

RawEffect CarStart() {
  Track t = MakeTrack(2.0);
  Random random(SeedFor("CarStart"));
  // The starter: a whirring motor that cranks three times.
  {
    Oscillator whir(Wave::Triangle);
    Oscillator crank(Wave::Sine);
    StateVariableFilter tone;
    tone.Set(1200.0, 0.7);
    const std::size_t n = FrameAt(0.62);
    for (std::size_t i = 0; i < n; ++i) {
      const double time = static_cast<double>(i) / kSampleRate;
      const double hz = 190.0 + 90.0 * time;
      // Swings between 0.1 and 1 seven times a second. It is applied squared below, so the dips go
      // down to 0.01 and the cranks stand apart.
      const float gate = 0.55f + 0.45f * crank.Next(7.0);
      // The second factor is a linear fade over the last 0.05 s, 0.5 at 0.595 s, so the starter
      // stops without a step.
      const float env = AttackDecay(time, 0.03, 10.0) * static_cast<float>(std::min(1.0, (0.62 - time) / 0.05));
      t[i] += 0.35f * tone.Lowpass(whir.Next(hz)) * gate * gate * env;
    }
  }
  // The engine catches: putts speeding up, then settling into a quick idle.
  double time = 0.55;
  // This rate itself spaces no putts: it is raised to 13.5 before its first use, so the second
  // putt comes 1/13.5 = 0.074 s after the first.
  double rate = 9.0;
  int index = 0;
  while (time < 1.85) {
    // Full level until 1.5 s, then a straight fade to nothing at 1.85 s, where the loop also
    // stops; change both together.
    const float fade = static_cast<float>(std::clamp((1.85 - time) / 0.35, 0.0, 1.0));
    const float accent = index % 2 == 0 ? 1.0f : 0.75f;
    AddPutt(t, time, accent * fade, 80.0 + 25.0 * std::min(1.0, (time - 0.55) / 0.4), random.Next());
    // Before 0.9 s the rate climbs by 4.5 per putt, then it drops by 1.2 per putt with a floor of
    // 16. It stays positive, so time advances and the loop ends.
    rate = time < 0.9 ? rate + 4.5 : std::max(16.0, rate - 1.2);
    time += 1.0 / rate;
    ++index;
  }
  Saturate(t, 1.4f);
  Soften(t, 3500.0);
  AddReverb(t, 0.12f, 0.35, 0.6);
  return OneShot(std::move(t));
}

// ---------------------------------------------------------------------------------------------
// Loops

RawEffect Fuel() {
  Loop loop(2.0);
  Random random(SeedFor("Fuel"));
  // Glugs at an uneven pace, the same pattern in both periods.
  struct Glug {
    double at, hz, rise, length;
    float amp;
  };
  std::vector<Glug> glugs;
  double at = 0.02;
  // Gaps of 0.15 to 0.26 s give 8 to 13 glugs. One near the end may ring past the period: from 1.9
  // s for 0.13 s it runs to 2.03 s, and the warm-up copy supplies that 0.03 s at the start of the
  // kept period.
  while (at < loop.period - 0.05) {
    glugs.push_back({at, random.Range(230.0f, 420.0f), random.Range(1.4f, 1.9f), random.Range(0.08f, 0.13f),
                     random.Range(0.6f, 1.0f)});
    at += random.Range(0.15f, 0.26f);
  }
  std::vector<Glug> fizz;
  for (int i = 0; i < 14; ++i)
    fizz.push_back({random.Range(0.0f, 2.0f), random.Range(450.0f, 1000.0f), 1.5, random.Range(0.02f, 0.04f),
                    random.Range(0.1f, 0.25f)});
  // The patterns were drawn beforehand, so both passes add the same sounds one period apart.
  // Drawing inside this loop would make the periods differ and break the seam.
  for (int cycle = 0; cycle < 2; ++cycle) {
    const double base = cycle * loop.period;
    for (const Glug& g : glugs) {
      AddBubble(loop.track, base + g.at, g.hz, g.rise, g.length, g.amp);
      AddWoodBar(loop.track, base + g.at, 90.0, g.amp * 0.25f, 0.03);
    }
    for (const Glug& g : fizz) AddBubble(loop.track, base + g.at, g.hz, g.rise, g.length, g.amp);
  }
  NoiseBurst flow;
  flow.colour = NoiseColour::Pink;
  flow.mode = FilterMode::Low;
  flow.cutoff = Curve{{0.0, 650.0}};
  flow.length = loop.Seconds() + 1.0;
  flow.amp = 0.25f;
  flow.seed = random.Next();
  // Ties the noise to the loop's own frame count, so that it comes round together with the glugs.
  flow.period = loop.frames;
  flow.wobbleHz = loop.Fit(2.0);
  flow.wobbleDepth = 0.4;
  AddNoise(loop.track, 0.0, flow);
  // A tank rings a little.
  AddEcho(loop.track, 0.25f, 0.023, 0.35, 1500.0);
  AddReverb(loop.track, 0.12f, 0.3, 0.6);
  return loop.Done();
}

RawEffect WaterHose() {
  Loop loop(3.0);
  Random random(SeedFor("WaterHose"));
  NoiseBurst spray;
  spray.colour = NoiseColour::Pink;
  spray.cutoff = Curve{{0.0, 3000.0}};
  spray.q = 0.5;
  spray.length = loop.Seconds() + 1.0;
  spray.amp = 0.7f;
  spray.seed = random.Next();
  spray.period = loop.frames;
  // Fit rounds 5.1 cycles to 5, so the swell runs at 1.667 Hz; the sweep below gets 2 cycles in 3
  // s. An unfitted rate would jump at the seam.
  spray.wobbleHz = loop.Fit(1.7);
  spray.wobbleDepth = 0.25;
  spray.sweepHz = loop.Fit(0.67);
  spray.sweepOctaves = 0.2;
  AddNoise(loop.track, 0.0, spray);
  // The copy keeps the length, period and wobble depth. It needs its own seed, or both layers
  // would be built on the same noise.
  NoiseBurst body = spray;
  body.colour = NoiseColour::Pink;
  body.mode = FilterMode::Low;
  body.cutoff = Curve{{0.0, 1100.0}};
  body.q = 0.7;
  body.amp = 0.5f;
  body.seed = random.Next();
  body.wobbleHz = loop.Fit(1.0);
  body.sweepHz = 0.0;
  AddNoise(loop.track, 0.0, body);
  // Droplets splashing off the car.
  struct Drop {
    double at, hz;
    float amp;
  };
  std::vector<Drop> drops;
  // The upper limit of 3.0 s must match the period given to loop, so that the drops cover the
  // whole turn.
  for (int i = 0; i < 40; ++i) drops.push_back({random.Range(0.0f, 3.0f), random.Range(1200.0f, 3200.0f), random.Range(0.04f, 0.12f)});
  for (int cycle = 0; cycle < 2; ++cycle)
    for (const Drop& d : drops) AddBubble(loop.track, cycle * loop.period + d.at, d.hz, 1.4, 0.02, d.amp);
  Soften(loop.track, 4500.0);
  AddReverb(loop.track, 0.1f, 0.3, 0.6);
  return loop.Done();
}

RawEffect Compressor() {
  Loop loop(2.0);
  Random random(SeedFor("Compressor"));
  // Twelve beats in 2 s, shared by the motor's pulse and the hiss below so that they keep one
  // rhythm.
  const double chug = loop.Fit(6.0);
  Oscillator motor(Wave::Saw);
  Oscillator hum(Wave::Sine);
  Oscillator piston(Wave::Sine);
  StateVariableFilter motorTone;
  motorTone.Set(380.0, 0.8);
  for (std::size_t i = 0; i < loop.track.size(); ++i) {
    // p runs from 0 to 1 and is squared to narrow the peaks: at p = 0.5 the beat is 0.55 + 0.45 *
    // 0.25 = 0.66 rather than 0.775.
    const float p = 0.5f + 0.5f * piston.Next(chug);
    const float beat = 0.55f + 0.45f * p * p;
    // The tones fit 124 and 248 whole cycles into the period, so their waves line up at the seam.
    // The filter settles during the discarded warm-up.
    loop.track[i] += beat * (0.5f * motorTone.Lowpass(motor.Next(loop.Fit(62.0))) + 0.35f * hum.Next(loop.Fit(124.0)));
  }
  NoiseBurst hiss;
  hiss.colour = NoiseColour::Pink;
  hiss.cutoff = Curve{{0.0, 2600.0}};
  hiss.q = 0.8;
  hiss.length = loop.Seconds() + 1.0;
  hiss.amp = 0.22f;
  hiss.seed = random.Next();
  hiss.period = loop.frames;
  hiss.wobbleHz = chug;
  hiss.wobbleDepth = 0.8;
  AddNoise(loop.track, 0.0, hiss);
  Soften(loop.track, 4000.0);
  AddReverb(loop.track, 0.1f, 0.3, 0.6);
  return loop.Done();
}

RawEffect Air() {
  Loop loop(3.0);
  Random random(SeedFor("Air"));
  NoiseBurst whoosh;
  whoosh.colour = NoiseColour::Pink;
  whoosh.mode = FilterMode::Low;
  whoosh.cutoff = Curve{{0.0, 1100.0}};
  whoosh.q = 0.9;
  whoosh.length = loop.Seconds() + 1.0;
  whoosh.seed = random.Next();
  whoosh.period = loop.frames;
  whoosh.sweepHz = loop.Fit(0.67);
  whoosh.sweepOctaves = 0.6;
  whoosh.wobbleHz = loop.Fit(0.33);
  whoosh.wobbleDepth = 0.3;
  AddNoise(loop.track, 0.0, whoosh);
  // Copied to keep the slow wobble and the loop settings, then moved to a band around 1800 Hz with
  // its own seed and a quicker sweep.
  NoiseBurst breath = whoosh;
  breath.mode = FilterMode::Band;
  breath.cutoff = Curve{{0.0, 1800.0}};
  breath.q = 1.1;
  breath.amp = 0.35f;
  breath.seed = random.Next();
  breath.sweepHz = loop.Fit(1.0);
  breath.sweepOctaves = 0.3;
  AddNoise(loop.track, 0.0, breath);
  // The blower's fan under the air.
  Oscillator fan(Wave::Triangle);
  // The wobble bends the fan by 0.4 percent, 110 Hz plus or minus 0.44 Hz. It makes six whole
  // swings per period, so the bends cancel out and the fan's phase returns at the seam.
  Oscillator wobble(Wave::Sine);
  StateVariableFilter fanTone;
  fanTone.Set(500.0, 0.7);
  for (float& s : loop.track)
    s += 0.08f * fanTone.Lowpass(fan.Next(loop.Fit(110.0) * (1.0 + 0.004 * wobble.Next(loop.Fit(2.0)))));
  Soften(loop.track, 6000.0);
  AddReverb(loop.track, 0.1f, 0.35, 0.6);
  return loop.Done();
}

RawEffect WheelBrush() {
  Loop loop(2.0);
  Random random(SeedFor("WheelBrush"));
  // Ten turns per period. Loudness and filter sweep both follow this rate, so the swish swells and
  // shifts in tone once per turn.
  const double turn = loop.Fit(5.0);
  NoiseBurst swish;
  swish.colour = NoiseColour::Pink;
  swish.cutoff = Curve{{0.0, 2500.0}};
  swish.q = 1.1;
  swish.length = loop.Seconds() + 1.0;
  swish.seed = random.Next();
  swish.period = loop.frames;
  swish.wobbleHz = turn;
  swish.wobbleDepth = 0.75;
  swish.sweepHz = turn;
  swish.sweepOctaves = 0.35;
  AddNoise(loop.track, 0.0, swish);
  std::vector<std::pair<double, float>> ticks;
  for (int i = 0; i < 60; ++i) ticks.push_back({random.Range(0.0f, 2.0f), random.Range(0.1f, 0.3f)});
  for (int cycle = 0; cycle < 2; ++cycle)
    for (const auto& [at, amp] : ticks) {
      NoiseBurst tick;
      tick.cutoff = Curve{{0.0, 4500.0}};
      tick.q = 1.5;
      tick.level = Curve{{0.0, 1.0}, {0.004, 0.0}};
      tick.length = 0.005;
      tick.amp = amp;
      // The seed comes from the tick's own time in microseconds, not from random: a tick at 0.5 s
      // adds 500000 in both passes and so repeats exactly.
      tick.seed = SeedFor("tick") + static_cast<std::uint64_t>(at * 1e6);
      AddNoise(loop.track, cycle * loop.period + at, tick);
    }
  Oscillator motor(Wave::Triangle);
  StateVariableFilter motorTone;
  motorTone.Set(450.0, 0.7);
  for (float& s : loop.track) s += 0.1f * motorTone.Lowpass(motor.Next(loop.Fit(150.0)));
  Soften(loop.track, 4500.0);
  AddReverb(loop.track, 0.1f, 0.3, 0.6);
  return loop.Done();
}

RawEffect RotatingBrush() {
  Loop loop(3.0);
  Random random(SeedFor("RotatingBrush"));
  const double turn = loop.Fit(2.0);
  NoiseBurst swoosh;
  swoosh.colour = NoiseColour::Pink;
  swoosh.cutoff = Curve{{0.0, 950.0}};
  swoosh.q = 0.8;
  swoosh.length = loop.Seconds() + 1.0;
  swoosh.seed = random.Next();
  swoosh.period = loop.frames;
  swoosh.wobbleHz = turn;
  swoosh.wobbleDepth = 0.8;
  swoosh.sweepHz = turn;
  swoosh.sweepOctaves = 0.5;
  AddNoise(loop.track, 0.0, swoosh);
  // Wet cloth strips slapping the car, one per turn.
  const int turns = static_cast<int>(std::lround(turn * loop.period));
  for (int cycle = 0; cycle < 2; ++cycle)
    for (int k = 0; k < turns; ++k) {
      NoiseBurst flap;
      flap.colour = NoiseColour::Pink;
      flap.mode = FilterMode::Low;
      flap.cutoff = Curve{{0.0, 700.0}, {0.08, 300.0}};
      flap.level = Curve{{0.0, 0.0}, {0.006, 1.0}, {0.1, 0.0}};
      flap.length = 0.1;
      // Strong and weak flaps alternate. Six turns make an even count, so the alternation also
      // holds across the seam.
      flap.amp = k % 2 == 0 ? 0.5f : 0.4f;
      flap.seed = SeedFor("flap") + static_cast<std::uint64_t>(k);
      // The offset puts the flaps at 0.1, 0.6 and so on to 2.6 s, so the last one ends within the
      // period.
      AddNoise(loop.track, cycle * loop.period + k / turn + 0.1, flap);
    }
  NoiseBurst rumble;
  rumble.colour = NoiseColour::Brown;
  rumble.mode = FilterMode::Low;
  rumble.cutoff = Curve{{0.0, 160.0}};
  rumble.length = loop.Seconds() + 1.0;
  rumble.amp = 0.5f;
  rumble.seed = random.Next();
  rumble.period = loop.frames;
  AddNoise(loop.track, 0.0, rumble);
  Oscillator motor(Wave::Sine);
  for (float& s : loop.track) s += 0.12f * motor.Next(loop.Fit(55.0));
  Soften(loop.track, 5000.0);
  AddReverb(loop.track, 0.14f, 0.45, 0.6);
  return loop.Done();
}

RawEffect CarDrive() {
  Loop loop(2.0);
  Random random(SeedFor("CarDrive"));
  const double rate = loop.Fit(24.0);
  // Gives 48 putts. Rounding guards against a product a hair under 48, which a plain cast would
  // cut to 47.
  const int putts = static_cast<int>(std::lround(rate * loop.period));
  // Four accents over 48 putts make 12 full rounds, so the pattern carries on across the seam. A
  // count not divisible by four would break it there.
  static constexpr float accents[] = {1.0f, 0.7f, 0.85f, 0.6f};
  std::vector<std::uint64_t> seeds;
  // One seed per putt, drawn before the passes, so that putt k has the same puff in both periods.
  for (int k = 0; k < putts; ++k) seeds.push_back(random.Next());
  for (int cycle = 0; cycle < 2; ++cycle)
    for (int k = 0; k < putts; ++k)
      AddPutt(loop.track, cycle * loop.period + k / rate, accents[k % 4], 95.0, seeds[static_cast<std::size_t>(k)]);
  Oscillator hum(Wave::Sine);
  for (float& s : loop.track) s += 0.15f * hum.Next(rate * 2.0);
  Saturate(loop.track, 1.3f);
  Soften(loop.track, 3000.0);
  AddReverb(loop.track, 0.1f, 0.3, 0.6);
  return loop.Done();
}

// A second, smoother engine: the electric hum of a toy car zooming along, its pitch and tone
// swaying gently, without the putts of the first one.
RawEffect CarDrive2() {
  Loop loop(2.0);
  Random random(SeedFor("CarDrive2"));
  const double base = loop.Fit(150.0);
  const double swayHz = loop.Fit(1.0);
  Oscillator motor(Wave::Saw);
  Oscillator whine(Wave::Triangle);
  Oscillator sway(Wave::Sine);
  StateVariableFilter tone;
  for (std::size_t i = 0; i < loop.track.size(); ++i) {
    // One sway value drives pitch and tone together. Bend stays within 0.97 to 1.03, so the motor
    // moves between 145.5 and 154.5 Hz.
    const float s = sway.Next(swayHz);
    const double bend = 1.0 + 0.03 * s;
    // Retuning once in 16 samples spares a pow and a Set on the others. Index 0 is included, so
    // the filter is tuned before its first use. The cutoff spans about 636 to 1273 Hz.
    if (i % 16 == 0) tone.Set(900.0 * std::pow(2.0, 0.5 * s), 1.6);
    loop.track[i] += 0.5f * tone.Lowpass(motor.Next(base * bend)) + 0.12f * whine.Next(base * 4.0 * bend);
  }
  NoiseBurst rush;
  rush.colour = NoiseColour::Pink;
  rush.cutoff = Curve{{0.0, 1500.0}};
  rush.q = 0.7;
  rush.length = loop.Seconds() + 1.0;
  rush.amp = 0.12f;
  rush.seed = random.Next();
  rush.period = loop.frames;
  rush.wobbleHz = swayHz;
  rush.wobbleDepth = 0.5;
  AddNoise(loop.track, 0.0, rush);
  Soften(loop.track, 4000.0);
  AddReverb(loop.track, 0.1f, 0.3, 0.6);
  return loop.Done();
}

}  // namespace

// Built on the first call and then shared by reference. The flag is true for the loop recipes, but
// RenderEffect goes by the period a recipe returns, so the two must be kept in step by hand.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"ButtonClick", false, ButtonClick},
      {"PopUpShow", false, PopUpShow},
      {"PopUpHide", false, PopUpHide},
      {"Correct", false, Correct},
      {"Error", false, Error},
      {"Error2", false, Error2},
      {"Fuel", true, Fuel},
      {"TirePump", false, TirePump},
      {"Sponge", false, Sponge},
      {"WaterHose", true, WaterHose},
      {"Compressor", true, Compressor},
      {"Shears", false, Shears},
      {"Leaves", false, Leaves},
      {"Air", true, Air},
      {"WheelBrush", true, WheelBrush},
      {"RotatingBrush", true, RotatingBrush},
      {"Coins", false, Coins},
      {"Star", false, Star},
      {"CarStart", false, CarStart},
      {"CarDrive", true, CarDrive},
      {"CarDrive2", true, CarDrive2},
      {"poppingBubble", false, PoppingBubble},
      {"rocketMusic", false, RocketMusic},
      {"win", false, Win},
      {"explode", false, Explode},
      {"select", false, Select},
      {"bubble", false, Bubble},
      {"bubbleSFX", false, BubbleSfx},
      {"playJigsaw", false, PlayJigsaw},
      {"startPlay", false, StartPlay},
      {"shutter", false, Shutter},
      {"FoamSpot", false, FoamSpot},
      {"WaterRun", true, WaterRun},
      {"creamSquirt", false, CreamSquirt},
      {"pieceReturn", false, PieceReturn},
      {"sparkle", false, Sparkle},
      {"padClear", false, PadClear},
      {"StarsBurst", false, StarsBurst},
  };
  return effects;
}

Pcm RenderEffect(const Effect& effect) {
  RawEffect raw = effect.render();
  Pcm pcm;
  pcm.samples = std::move(raw.track);
  if (raw.period > 0) {
    // Counting one period back from the end skips the warm-up: a 2 s loop has a 4 s track and is
    // cut from 2 s on. The subtraction is unsigned, so the track must hold at least one period.
    const std::size_t start = pcm.Frames() - raw.period;
    pcm = CutLoop(pcm, start, raw.period, FrameAt(0.02));
  } else {
    // The threshold follows the clip's own peak, as the level is not yet normalised: -60 dB is a
    // factor of 0.001, so a peak of 0.8 gives 0.0008.
    TrimSilence(pcm, Peak(pcm) * static_cast<float>(DbToLinear(-60.0)), FrameAt(0.002));
    // The fades come after the trim, because trimming makes the new ends that they have to smooth.
    FadeIn(pcm, FrameAt(0.001));
    FadeOut(pcm, FrameAt(0.015));
  }
  // The level is set last, on the audio that is kept, so a peak in a discarded warm-up cannot
  // count. Loops pass an RMS limit as well, one-shots 0.0 in its place.
  Normalise(pcm, kEffectPeakDb, raw.period > 0 ? kLoopMaxRmsDb : 0.0);
  return pcm;
}

}  // namespace sound
