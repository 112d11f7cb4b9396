// The 88-key keyboard with its real scene: the layout tables, the first view, strikes on two
// voices, glissando, release with and without sustain, the mouse, the key-count slider keeping
// the view on the keyboard, a resized screen, one log line per press, and the back control.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "games/music/piano_touch_script.h"
#include "kit/tessera_audio_sources.h"
#include "tests/games/hubs/hub_test_support.h"

namespace music {
namespace {

using engine::test::TestWorld;
using K = PianoTouchScript;

TEST(KeyboardTables, FollowTheStandardLayout) {
  const auto& v1 = K::values1();
  EXPECT_EQ(v1[0], 0);
  EXPECT_EQ(v1[1], 2);
  EXPECT_EQ(v1[2], 3);
  EXPECT_EQ(v1[3], 5);
  EXPECT_EQ(v1[35], 49);
  const auto& v2 = K::values2();
  EXPECT_FLOAT_EQ(v2[0], 0);      // A0
  EXPECT_FLOAT_EQ(v2[1], 1.5f);   // B0
  EXPECT_FLOAT_EQ(v2[2], 2);      // C1
  EXPECT_FLOAT_EQ(v2[3], -10);    // D1
  EXPECT_FLOAT_EQ(v2[4], 4.5f);   // E1
  EXPECT_FLOAT_EQ(v2[51], 51);    // C8
  const auto& p = K::pitches1();
  EXPECT_EQ(p[0], -24);
  EXPECT_EQ(p[1], -22);
  EXPECT_EQ(p[2], -21);
  EXPECT_EQ(p[51], 63);
  EXPECT_EQ(p[52], -23);  // A#0
  EXPECT_EQ(p[87], 61);   // A#7
  EXPECT_EQ(p[88], 64);
}

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() : world((bramblet::hubtest::ResetRun(), bramblet::hubtest::RealContent(1280, 800))) {
    world.LoadScene("Keyboard");
    world.Step();
    world.Step();
  }
  K* Kb() { return world.Find("Keyboard")->GetComponent<K>(); }
  // The middle of key k's lower (white) or whole (black) play area, top-left pixels.
  engine::Vector2 At(int k) { return Kb()->playRects[static_cast<std::size_t>(k)].center(); }
  // White key w, by index from A0, as seen now.
  int Playing() {
    int n = 0;
    for (int k = 0; k < K::kKeys; ++k) {
      auto* a = Kb()->Sounds1[static_cast<std::size_t>(k)].Get();
      auto* b = Kb()->Sounds2[static_cast<std::size_t>(k)].Get();
      n += (a && a->isPlaying()) + (b && b->isPlaying());
    }
    return n;
  }
  TestWorld world;
};

TEST_F(KeyboardTest, StartsAtA3WithNothingSounding) {
  EXPECT_EQ(Playing(), 0);
  EXPECT_EQ(Kb()->yOffset, 160);
  EXPECT_FLOAT_EQ(Kb()->Rects[21].x, 0) << "the view starts at A3";
  EXPECT_EQ(Kb()->KeyAt({1, 799}), 21);
  EXPECT_EQ(Kb()->OctaveOffset, -22);
  EXPECT_FLOAT_EQ(Kb()->CurrentVol, 0.4f);
}

TEST_F(KeyboardTest, TwoFingersOnOneKeyUseBothVoicesAndSlidesStrikeEachKeyOnce) {
  const int c4 = 23;  // white key C4
  world.FingerDown(1, At(c4));
  world.Step();
  auto* v1 = Kb()->Sounds1[c4].Get();
  auto* v2 = Kb()->Sounds2[c4].Get();
  EXPECT_TRUE(v1->isPlaying());
  // C4 is 3 semitones above A3 (semitone 12 from A2): pitch 2^((15 - 22) / 12).
  EXPECT_NEAR(v1->pitch, std::pow(2.0f, -7.0f / 12), 1e-4);
  world.FingerDown(2, At(c4));
  world.Step();
  EXPECT_TRUE(v2->isPlaying());
  EXPECT_FLOAT_EQ(v1->volume, 0) << "the first voice is superseded";
  world.FingerUp(2);
  world.Step();
  // Glissando: the finger slides over D4 and E4, each struck once.
  for (int k : {24, 25}) {
    world.FingerMove(1, At(k));
    world.Step();
    world.Step();
  }
  EXPECT_TRUE(Kb()->Sounds1[24]->isPlaying());
  EXPECT_TRUE(Kb()->Sounds1[25]->isPlaying());
  EXPECT_FALSE(Kb()->Sounds2[25]->isPlaying()) << "a held key is not struck again";
  EXPECT_FALSE(Kb()->playedSound[24]) << "D4 is released once the finger left it";
  world.FingerUp(1);
  world.Step();
  world.Step();
  for (bool held : Kb()->playedSound) EXPECT_FALSE(held);
  EXPECT_TRUE(Kb()->Sounds1[25]->isPlaying()) << "sustain keeps the notes ringing";
}

TEST_F(KeyboardTest, WithoutSustainALiftedFingerSilencesItsKey) {
  Kb()->sustain = false;
  world.FingerDown(1, At(23));
  world.Step();
  ASSERT_TRUE(Kb()->Sounds1[23]->isPlaying());
  world.FingerUp(1);
  world.Step();
  world.Step();
  EXPECT_FLOAT_EQ(Kb()->Sounds1[23]->volume, Kb()->NoteOffVol);
}

TEST_F(KeyboardTest, TheMousePlaysLikeAFinger) {
  world.MouseDown(At(30));
  world.Step();
  EXPECT_TRUE(Kb()->Sounds1[30]->isPlaying());
  EXPECT_TRUE(Kb()->playedSound[30]);
  world.MouseUp(At(30));
  world.Step();
  world.Step();
  EXPECT_FALSE(Kb()->playedSound[30]);
}

TEST_F(KeyboardTest, TheScrollStaysOnTheKeyboardWhenTheKeyCountOrScreenChanges) {
  Kb()->hSliderValue = Kb()->MaxScroll();  // the right end at ten keys
  Kb()->vSliderValue = 20;
  Kb()->keys = 20;
  world.Step();
  EXPECT_LE(Kb()->hSliderValue, Kb()->MaxScroll());
  EXPECT_LE(Kb()->Rects[51].xMax(), 1280.5f) << "C8 ends inside the screen";
  EXPECT_GE(Kb()->Rects[51].xMax(), 1279.5f) << "and no empty screen beyond it";
  Kb()->keys = 5;
  Kb()->vSliderValue = 5;
  Kb()->hSliderValue = -300;
  world.Step();
  EXPECT_FLOAT_EQ(Kb()->hSliderValue, 0);
  // A resized screen: the next frame lays out for it.
  world.engine().SetScreenSize(1024, 768);
  world.Step();
  EXPECT_FLOAT_EQ(Kb()->W, 1024);
  EXPECT_EQ(Kb()->yOffset, 153);
  EXPECT_FLOAT_EQ(Kb()->Rects[0].width, 1024.0f / 5);
}

TEST_F(KeyboardTest, AHeldFingerIsLoggedOncePerPress) {
  engine::Log::Capture log;
  world.FingerDown(3, At(23));
  world.Advance(1.0);
  world.FingerUp(3);
  world.Step();
  world.FingerDown(3, At(24));
  world.Advance(0.5);
  world.FingerUp(3);
  world.Step();
  EXPECT_EQ(log.Count("Touch index 3 is stationary at position"), 2u) << log.Text();
  EXPECT_EQ(log.Count("Touch index 3 ended at position"), 2u);
}

TEST_F(KeyboardTest, InstrumentsChangeEveryVoice) {
  Kb()->SelectInstrument(3);
  EXPECT_EQ(Kb()->OctaveOffset, -21);
  EXPECT_FLOAT_EQ(Kb()->CurrentVol, 0.5f);
  for (int k = 0; k < K::kKeys; ++k) EXPECT_EQ(Kb()->Sounds2[static_cast<std::size_t>(k)]->clip, Kb()->Instrument3);
  EXPECT_TRUE(Kb()->inst3 && !Kb()->inst1 && !Kb()->inst2);
}

TEST_F(KeyboardTest, TenFingersSoundWhereEachOneLands) {
  using engine::AudioSystem;
  AudioSystem::SetRecording(true);
  AudioSystem::ClearRenderedSamples();
  Kb()->SelectInstrument(1);
  world.Advance(0.2);  // silence first
  // Ten fingers land one after another, 0.25 s apart, on ten different white keys.
  constexpr double kGap = 0.25;
  for (int f = 0; f < 10; ++f) {
    world.FingerDown(f + 1, At(21 + f));
    world.Advance(kGap);
  }
  for (int f = 0; f < 10; ++f) world.FingerUp(f + 1);
  world.Step();
  const std::vector<float>& pcm = AudioSystem::RenderedSamples();
  const int rate = AudioSystem::Frequency();
  ASSERT_GT(rate, 0);
  auto peak = [&](double from, double to) {
    float p = 0;
    const auto a = static_cast<std::size_t>(from * rate) * 2, b = std::min(pcm.size(), static_cast<std::size_t>(to * rate) * 2);
    for (std::size_t i = a; i < b; ++i) p = std::max(p, std::fabs(pcm[i]));
    return p;
  };
  ASSERT_GE(pcm.size(), static_cast<std::size_t>(2.6 * rate) * 2);
  EXPECT_LT(peak(0, 0.18), 1e-4f) << "nothing sounds before a finger lands";
  auto rms = [&](double from, double to) {
    double sum = 0;
    const auto a = static_cast<std::size_t>(from * rate) * 2, b = std::min(pcm.size(), static_cast<std::size_t>(to * rate) * 2);
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
  };
  double previous = 0;
  for (int f = 0; f < 10; ++f) {
    SCOPED_TRACE(f);
    const double landed = 0.2 + f * kGap;
    // Each landing adds a note whose attack lifts the mix above what was ringing just before.
    const double before = rms(landed - 0.05, landed);
    const double after = rms(landed, landed + 0.05);
    EXPECT_GT(peak(landed, landed + 0.1), 0.01f);
    if (f > 0) {
      EXPECT_GT(after, before * 1.05) << "the new note's attack shows";
    }
    previous = after;
  }
  EXPECT_GT(previous, 0);
  for (int k = 21; k < 31; ++k) EXPECT_TRUE(Kb()->Sounds1[static_cast<std::size_t>(k)]->isPlaying()) << k;
  AudioSystem::SetRecording(false);
}

TEST_F(KeyboardTest, BackReturnsToTheKidsMenuWithItsMusic) {
  engine::AudioSource* music = Tessera::AudioSources::Instance()->MusicAudioSource();
  ASSERT_NE(music, nullptr);
  music->Pause();
  // The back button: left edge W/2 - 2q - r - 830/1920 of the width, top s - q, side s.
  world.TapScreen({5 + 40, 40 + 40});
  bramblet::hubtest::StepUntilScene(world, "menu", 2.0, 1.0 / 60);
  EXPECT_EQ(bramblet::hubtest::ActiveScene(), "menu");
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace music
