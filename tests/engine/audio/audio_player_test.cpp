// Players over the loopback device: every check listens to what was actually mixed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/master_limiter.h"
#include "engine/audio/wav_codec.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_test_util.h"

namespace engine {
namespace {

using testing_audio::Channel;
using testing_audio::Constant;
using testing_audio::Mean;
using testing_audio::Peak;
using testing_audio::Sine;

// No test may reach a sound card, whoever runs the binary: OpenAL reads this once, at its
// first call, which comes after static initialisation.
const bool kNoSoundCard = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

// Expected frame counts, positions and file sizes in these tests are worked out from this rate, so
// SetUp asserts that the mixer really runs at it.
constexpr int kRate = 44100;
// The position tolerance, about 0.0000227 s: a player that is more than one frame of a 44100 Hz
// clip off fails.
constexpr double kOneFrame = 1.0 / kRate;
constexpr std::size_t kSettle = 300;  // frames; a little over one mixing period

class LoopbackTest : public ::testing::Test {
 protected:
  // Recording has to be on because Render below reads back what the system recorded. A fatal
  // failure here skips the test body, though TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(kNoSoundCard);
    AudioSettings settings;
    settings.record = true;
    ASSERT_TRUE(AudioSystem::Init(AudioBackend::Loopback, settings));
    ASSERT_EQ(AudioSystem::Frequency(), kRate);
  }
  // LevelTest changes the listener volume through a static setter, so it is put back to 1 before
  // the next test. Players local to a test body are already destroyed by now, while the system is
  // still up.
  void TearDown() override {
    AudioSystem::SetListenerVolume(1.0f);
    AudioSystem::Shutdown();
  }

  // Mixes `seconds` and returns exactly what was mixed (interleaved stereo).
  static std::vector<float> Render(double seconds) {
    // Clearing first makes index 0 of the result the first frame of this step, whatever was mixed
    // before. Playback itself goes on from where it was. The result holds two floats per frame, so
    // 0.1 s gives 8820 of them.
    AudioSystem::ClearRenderedSamples();
    AudioSystem::Render(seconds);
    return AudioSystem::RenderedSamples();
  }
  // The left channel of a render, skipping the first mixing period, over which OpenAL glides
  // to a changed gain or pitch.
  static std::vector<float> RenderLeft(double seconds, std::size_t skip = kSettle) {
    // The skipped frames are still mixed and still move the players on: 0.1 s returns 4110 of its
    // 4410 frames, but Time() advances by the full 0.1 s.
    return Channel(Render(seconds), 0, skip);
  }

  // Two seconds, longer than the tests play it for, so it does not end by itself in the middle of
  // a check. As a fixture member it is released only after TearDown has shut the system down.
  std::shared_ptr<AudioClip> tone440_ = AudioClip::FromSamples("tone", Sine(440.0, 2.0, kRate, 0.5f), kRate);
};

struct PitchCase {
  float pitch;
  double hz;
};
// GoogleTest finds this by argument-dependent lookup and prints it as the parameter, in place of
// the raw bytes of the struct.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }

class PitchTest : public LoopbackTest, public ::testing::WithParamInterface<PitchCase> {};

// Pitch 2 must give 880 Hz and, after 0.5 s of output, a position of 1.0 s. A resampler that
// changed only one of the two would fail the other check.
TEST_P(PitchTest, ScalesFrequencyAndPlaybackSpeedTogether) {
  AudioPlayer player;
  player.SetClip(tone440_);
  player.SetPitch(GetParam().pitch);
  player.Play();
  const auto left = RenderLeft(0.5);
  EXPECT_NEAR(testing_audio::ZeroCrossingFrequency(left, kRate), GetParam().hz, 1.0);
  // Position: 0.5 s of output at this pitch, to within one sample of the clip.
  EXPECT_NEAR(player.Time(), 0.5 * GetParam().pitch, kOneFrame);
}

// Each expected frequency is 440 times the pitch. The highest pitch uses 1.0 s of the 2 s tone, so
// the clip's end is never reached.
INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest,
                         ::testing::Values(PitchCase{1.0f, 440.0}, PitchCase{2.0f, 880.0}, PitchCase{0.5f, 220.0},
                                           PitchCase{1.5f, 660.0}));

TEST_F(LoopbackTest, PitchChangeWhilePlayingAppliesAtOnce) {
  AudioPlayer player;
  player.SetClip(tone440_);
  player.Play();
  Render(0.1);
  player.SetPitch(2.0f);
  EXPECT_NEAR(testing_audio::ZeroCrossingFrequency(RenderLeft(0.2), kRate), 880.0, 1.0);
  // The first 0.1 s ran at pitch 1 and the next 0.2 s at pitch 2, so the position is 0.5 s. A
  // position computed as elapsed time times the current pitch would wrongly give 0.6 s.
  EXPECT_NEAR(player.Time(), 0.1 + 0.2 * 2.0, kOneFrame);
}

struct LevelCase {
  // Becomes the suffix of the test's name, so it must be unique within the list and hold only
  // letters, digits and underscores.
  const char* name;
  float volume;
  bool mute;
  float listener;
  float expectedPeak;  // the clip's peak is 0.5
};

class LevelTest : public LoopbackTest, public ::testing::WithParamInterface<LevelCase> {};

// The expected peak is 0.5 times the volume, held to at most 1, times the listener volume, or 0
// when muted. Volume 3 therefore still gives 0.5, and a listener volume of 0.5 gives 0.25. A mono
// clip has to reach both channels at that full level, not split between them.
TEST_P(LevelTest, MonoClipComesOutAtItsLevelTimesVolumeInBothChannels) {
  const LevelCase& c = GetParam();
  AudioSystem::SetListenerVolume(c.listener);
  AudioPlayer player;
  player.SetClip(tone440_);
  player.SetVolume(c.volume);
  player.SetMute(c.mute);
  player.Play();
  const auto out = Render(0.3);
  EXPECT_NEAR(Peak(Channel(out, 0, kSettle)), c.expectedPeak, 0.005);
  EXPECT_NEAR(Peak(Channel(out, 1, kSettle)), c.expectedPeak, 0.005);
  EXPECT_TRUE(player.IsPlaying());  // muted or not, it plays on
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTest,
                         ::testing::Values(LevelCase{"full", 1.0f, false, 1.0f, 0.5f},
                                           LevelCase{"half", 0.5f, false, 1.0f, 0.25f},
                                           LevelCase{"zero", 0.0f, false, 1.0f, 0.0f},
                                           LevelCase{"muted", 1.0f, true, 1.0f, 0.0f},
                                           LevelCase{"half_listener", 1.0f, false, 0.5f, 0.25f},
                                           LevelCase{"clamped_above_one", 3.0f, false, 1.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopbackTest, VolumeAndMuteChangesWhilePlayingApplyAtOnce) {
  AudioPlayer player;
  player.SetClip(tone440_);
  player.Play();
  EXPECT_NEAR(Peak(RenderLeft(0.1)), 0.5, 0.005);
  // The tone stays at 0.5 in the clip, so half volume gives 0.25. Each RenderLeft skips the frames
  // in which the gain glides to its new value, which is what lets the muted step be compared with
  // exactly 0.
  player.SetVolume(0.5f);
  EXPECT_NEAR(Peak(RenderLeft(0.1)), 0.25, 0.005);
  player.SetMute(true);
  EXPECT_EQ(Peak(RenderLeft(0.1)), 0.0f);
  // Unmuting has to bring back 0.25, not 0.5: mute must leave the volume set before it alone.
  player.SetMute(false);
  EXPECT_NEAR(Peak(RenderLeft(0.1)), 0.25, 0.005);
  // Four steps of 0.1 s, the muted one included.
  EXPECT_NEAR(player.Time(), 0.4, kOneFrame);  // muting never held the position
}

TEST_F(LoopbackTest, StereoClipKeepsItsChannelsApart) {
  std::vector<float> leftOnly;
  // Interleaves the tone with zeros, tone on the left and silence on the right, giving 22050
  // frames in 44100 floats.
  for (float v : Sine(440.0, 0.5, kRate, 0.4f)) leftOnly.insert(leftOnly.end(), {v, 0.0f});
  AudioPlayer player;
  player.SetClip(AudioClip::FromSamples("left", leftOnly, 2, kRate));
  player.Play();
  const auto out = Render(0.3);
  EXPECT_NEAR(Peak(Channel(out, 0, kSettle)), 0.4, 0.005);
  // Nothing belongs on the right at any moment, so this check starts at frame 0 and does not skip
  // the settling frames.
  EXPECT_LT(Peak(Channel(out, 1)), 1e-4);
}

TEST_F(LoopbackTest, OverlappingOneShotsSumAndEachEndsAtItsOwnEnd) {
  // A constant 0.2 for 0.3 s: started at 0 and again at 0.1, the mix is 0.2, 0.4, 0.2, then 0.
  const auto dc = AudioClip::FromSamples("dc", Constant(0.2f, 0.3, kRate), kRate);
  // The voice counts below are compared with this starting value, so the test does not depend on
  // how many voices the device offers.
  const int freeBefore = AudioSystem::FreeVoiceCount();
  AudioPlayer player;
  player.PlayOneShot(dc);
  Render(0.1);
  player.PlayOneShot(dc);
  EXPECT_EQ(player.OneShotCount(), 2);
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), freeBefore - 2);
  // Covers 0.1 s to 0.3 s, where both one-shots sound: 0.2 + 0.2 = 0.4. The mean of a constant
  // signal is its level, so a late start or an early end shows too: about five missing frames out
  // of 8820 already exceed the tolerance.
  auto out = Channel(Render(0.2), 0);
  EXPECT_NEAR(Mean(out), 0.4, 1e-4);
  EXPECT_TRUE(player.IsPlaying());
  // Covers 0.3 s to 0.38 s, when only the second one-shot is left.
  out = Channel(Render(0.08), 0);
  EXPECT_NEAR(Mean(out), 0.2, 1e-4);
  EXPECT_EQ(player.OneShotCount(), 1);  // the first one ended at 0.3 and gave its voice back
  EXPECT_TRUE(player.IsPlaying());
  // The second ends at 0.4, exactly at the end of the next step.
  out = Channel(Render(0.02), 0);
  EXPECT_NEAR(Mean(out), 0.2, 1e-4);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.OneShotCount(), 0);
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), freeBefore);
  // Exactly 0 from the first frame: no tail of either one-shot may leak past its end.
  EXPECT_EQ(Peak(Channel(Render(0.02), 0)), 0.0f);
}

TEST_F(LoopbackTest, OneShotsFollowThePlayersVolumeMuteAndPitchAndOverlayTheMainClip) {
  const auto dc = AudioClip::FromSamples("dc", Constant(0.2f, 1.0, kRate), kRate);
  AudioPlayer player;
  player.SetClip(dc);
  player.SetVolume(0.5f);
  player.Play();                 // 0.1
  player.PlayOneShot(dc, 0.5f);  // 0.05
  // Main clip 0.2 x 0.5 = 0.1, one-shot 0.2 x 0.5 x 0.5 = 0.05. The one-shot's own scale
  // multiplies the player's volume and does not replace it.
  EXPECT_NEAR(Mean(RenderLeft(0.1)), 0.15, 0.001);
  player.SetMute(true);
  EXPECT_EQ(Peak(RenderLeft(0.1)), 0.0f);
  player.SetMute(false);
  player.SetVolume(1.0f);
  // The volume change reaches the one-shot already sounding as well: 0.2 + 0.2 x 0.5 = 0.3. Had it
  // kept its starting volume, the sum would be 0.25.
  EXPECT_NEAR(Mean(RenderLeft(0.1)), 0.3, 0.001);
  // Pitch 2 ends the one-shot (0.7 s of clip left) after 0.35 s; the main clip goes on.
  player.Stop();
  player.SetPitch(2.0f);
  // A fresh one-shot of the whole 1.0 s clip, which takes 0.5 s at pitch 2. With the main clip
  // stopped it alone keeps IsPlaying true, so the player is still playing at 0.48 s and has
  // finished by 0.52 s.
  player.PlayOneShot(dc);
  Render(0.48);
  EXPECT_TRUE(player.IsPlaying());
  Render(0.04);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(LoopbackTest, StopEndsTheMainClipAndTheOneShots) {
  AudioPlayer player;
  player.SetClip(tone440_);
  player.Play();
  player.PlayOneShot(tone440_);
  Render(0.1);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.OneShotCount(), 0);
  // Stop rewinds, unlike Pause, so the position is exactly 0 and not the 0.1 s that was played.
  EXPECT_EQ(player.Time(), 0.0f);
  EXPECT_EQ(Peak(Channel(Render(0.1), 0)), 0.0f);
}

struct EndCase {
  double clipSeconds;
  int clipRate;
  float pitch;
  // This is the clip's length divided by the pitch, in steps of 0.02 s, rounded up: 0.5 s at pitch
  // 2 lasts 0.25 s, or 12.5 steps, so step 13. A clip that ends exactly on a step's edge counts as
  // ended in that step: 0.5 s is 22050 frames, 25 steps of 882, so 25 and not 26.
  int expectedStep;  // first 0.02 s step after which IsPlaying is false
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.clipSeconds << " s at " << c.clipRate << " Hz, pitch " << c.pitch;
}

class ClipEndTest : public LoopbackTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClipEndTest, IsPlayingTurnsFalseInTheStepThatReachesLengthOverPitch) {
  const EndCase& c = GetParam();
  AudioPlayer player;
  // The clip's own rate may differ from the mixer's. The length in seconds is what decides the
  // end, so 0.3 s at 22050 Hz still takes 15 steps.
  player.SetClip(AudioClip::FromSamples("c", Sine(440.0, c.clipSeconds, c.clipRate, 0.5f), c.clipRate));
  player.SetPitch(c.pitch);
  player.Play();
  int endedAt = 0;
  // The limit of 200 steps, 4 s of output, makes a player that never ends fail the comparison
  // below, with endedAt still 0, instead of hanging the test.
  for (int step = 1; step <= 200 && endedAt == 0; ++step) {
    AudioSystem::Render(0.02);
    if (!player.IsPlaying()) endedAt = step;
  }
  EXPECT_EQ(endedAt, c.expectedStep);
  EXPECT_EQ(player.Time(), 0.0f);
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), AudioSystem::VoiceCount());  // the voice came back
}

INSTANTIATE_TEST_SUITE_P(Ends, ClipEndTest,
                         ::testing::Values(EndCase{0.5, 44100, 1.0f, 25}, EndCase{0.51, 44100, 1.0f, 26},
                                           EndCase{0.5, 44100, 2.0f, 13}, EndCase{0.5, 44100, 0.5f, 50},
                                           EndCase{0.3, 22050, 1.0f, 15}, EndCase{0.31, 48000, 1.0f, 16}));

TEST_F(LoopbackTest, LoopKeepsPlayingAndTurningLoopOffEndsThePass) {
  AudioPlayer player;
  // 0.1 s of 440 Hz is 44 whole cycles, so the wave joins up where the loop wraps.
  player.SetClip(AudioClip::FromSamples("short", Sine(440.0, 0.1, kRate, 0.5f), kRate));
  player.SetLoop(true);
  player.Play();
  // 0.35 s is three full passes of 0.1 s and 0.05 s of the fourth, which is the position checked
  // below. Time() has to wrap with the loop and not count the total.
  for (int i = 0; i < 35; ++i) AudioSystem::Render(0.01);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_NEAR(player.Time(), 0.05, kOneFrame);
  // No gain or pitch has just changed, so nothing needs skipping. This step also moves the
  // position from 0.05 s to 0.07 s.
  EXPECT_NEAR(Peak(RenderLeft(0.02, 0)), 0.5, 0.01);
  // At 0.07 into the pass: 0.03 s remain once looping stops.
  player.SetLoop(false);
  // Ends at 0.09 s, still inside the pass. The next 0.02 s crosses 0.1 s, where the clip must now
  // end and not wrap.
  Render(0.02);
  EXPECT_TRUE(player.IsPlaying());
  Render(0.02);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(LoopbackTest, PauseHoldsThePositionInSilenceAndUnPauseGoesOn) {
  AudioPlayer player;
  player.SetClip(tone440_);
  player.Play();
  Render(0.2);
  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(player.IsPaused());
  // These 0.3 s pass without moving the position: it stays at 0.2 s, and after UnPause another 0.1
  // s brings it to 0.3 s.
  EXPECT_EQ(Peak(Channel(Render(0.3), 0)), 0.0f);
  EXPECT_NEAR(player.Time(), 0.2, kOneFrame);
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), AudioSystem::VoiceCount() - 1);  // a paused voice is kept
  player.UnPause();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_NEAR(Peak(RenderLeft(0.1)), 0.5, 0.005);
  EXPECT_NEAR(player.Time(), 0.3, kOneFrame);
}

TEST_F(LoopbackTest, PlayRestartsFromTheStartOrFromTheTimeSetWhileStopped) {
  AudioPlayer player;
  player.SetClip(tone440_);
  // A time set while stopped must survive until Play, which starts from there: 0.5 + 0.1 = 0.6 s.
  player.SetTime(0.5f);
  EXPECT_FLOAT_EQ(player.Time(), 0.5f);
  player.Play();
  Render(0.1);
  EXPECT_NEAR(player.Time(), 0.6, kOneFrame);
  player.SetTime(1.2f);  // a seek while playing
  EXPECT_NEAR(player.Time(), 1.2, kOneFrame);
  Render(0.1);
  EXPECT_NEAR(player.Time(), 1.3, kOneFrame);
  // Play on a clip that is already playing goes back to 0 and does not resume from 1.3 s, so the
  // next step ends at 0.1 s.
  player.Play();  // restart
  Render(0.1);
  EXPECT_NEAR(player.Time(), 0.1, kOneFrame);
}

TEST_F(LoopbackTest, ChangingTheClipStopsTheMainClipButNotTheOneShots) {
  AudioPlayer player;
  player.SetClip(tone440_);
  player.Play();
  player.PlayOneShot(tone440_);
  Render(0.05);
  // The new clip is set but not started. The 440 Hz measured below can then come only from the
  // one-shot, which holds on to the old clip; 220 Hz would mean that SetClip had started the new
  // one.
  player.SetClip(AudioClip::FromSamples("other", Sine(220.0, 1.0, kRate, 0.5f), kRate));
  EXPECT_FALSE(player.IsMainPlaying());
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_NEAR(testing_audio::ZeroCrossingFrequency(RenderLeft(0.2), kRate), 440.0, 1.0);
  player.Play();
  player.Stop();
  player.Play();
  EXPECT_TRUE(player.IsMainPlaying());
}

TEST_F(LoopbackTest, SilentAndMissingClipsPlaySilenceAndStopNothing) {
  // Starts before the two loads so that it catches the errors they log.
  Log::Capture log;
  const auto missing = AudioClip::Load("/nonexistent/bramblet/boom.ogg");
  const auto garbage = AudioClip::Decode("garbage", std::vector<std::uint8_t>(64, 0xAB));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom.ogg"));
  AudioPlayer music;
  music.SetClip(tone440_);
  music.Play();
  // Three ways to have no sound: an unreadable file, bytes that do not decode, and a null pointer.
  // Each is tried as a main clip, as a one-shot on an idle player and as a one-shot on a player
  // that is busy.
  for (const auto& clip : {missing, garbage, std::shared_ptr<AudioClip>()}) {
    AudioPlayer player;
    player.SetClip(clip);
    player.Play();
    player.PlayOneShot(clip);
    music.PlayOneShot(clip);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 0.0f);
  }
  // Only the music holds a voice. A clip without samples must not take one, or a missing file
  // could push out a real sound.
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), AudioSystem::VoiceCount() - 1);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(Peak(RenderLeft(0.1)), 0.5, 0.005);

  // Alone, they are silence.
  music.Stop();
  AudioPlayer player;
  player.SetClip(missing);
  player.Play();
  EXPECT_EQ(Peak(Channel(Render(0.1), 0)), 0.0f);
}

TEST_F(LoopbackTest, KeyboardOf176PlayersAllSoundAtOnce) {
  // Two voices per key of an 88-key keyboard, one clip re-pitched per voice as the piano does:
  // voice i plays the 100 Hz tone at pitch (200 + 10 i) / 100, so every voice has a bin of its own.
  constexpr int kPlayers = 176;
  // Even if all 176 peaks met, the sum would be 176 / 256 = 0.69, so the mix stays below full
  // scale and each tone keeps its own level.
  constexpr float kAmplitude = 1.0f / 256;
  const auto clip = AudioClip::FromSamples("note", Sine(100.0, 1.0, kRate, kAmplitude), kRate);
  std::vector<std::unique_ptr<AudioPlayer>> keys;
  for (int i = 0; i < kPlayers; ++i) {
    auto player = std::make_unique<AudioPlayer>();
    player->SetClip(clip);
    // Needed for the high keys: at pitch 19.5, the last one, the 1.0 s clip is over in about 0.05
    // s. It holds 100 whole cycles, so the loop joins smoothly.
    player->SetLoop(true);
    player->SetPitch((200.0f + 10.0f * i) / 100.0f);
    player->Play();
    keys.push_back(std::move(player));
  }
  // Lets the voices settle before the measurement starts.
  Render(0.1);
  const auto left = Channel(Render(1.0), 0);
  // Exactly one second makes each 10 Hz step a whole number of cycles in the window, from 200 Hz
  // to 1950 Hz. Neighbouring voices then cancel out of each other's bins; a window of another
  // length would let them leak in.
  ASSERT_EQ(left.size(), static_cast<std::size_t>(kRate));
  for (int i = 0; i < kPlayers; ++i) {
    EXPECT_TRUE(keys[static_cast<std::size_t>(i)]->IsPlaying()) << i;
    EXPECT_NEAR(testing_audio::ToneAmplitude(left, 200.0 + 10.0 * i, kRate), kAmplitude, kAmplitude * 0.1)
        << "voice " << i;
  }
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), AudioSystem::VoiceCount() - kPlayers);
  keys.clear();  // destroying players gives every voice back
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), AudioSystem::VoiceCount());
}

TEST_F(LoopbackTest, WhenEveryVoiceIsBusyTheOldestOneShotIsCut) {
  ASSERT_GE(AudioSystem::VoiceCount(), 256);
  // The clip's length hardly matters, as this test never renders: no voice can end by itself, and
  // every change below comes from voices being taken.
  const auto clip = AudioClip::FromSamples("long", Constant(0.001f, 2.0, kRate), kRate);
  Log::Capture log;
  AudioPlayer first;
  first.PlayOneShot(clip);
  std::vector<std::unique_ptr<AudioPlayer>> others;
  // Counts from 1 because first already holds a voice. The rest go to main clips, which leaves
  // first's one-shot as the only one that can be cut.
  for (int i = 1; i < AudioSystem::VoiceCount(); ++i) {
    others.push_back(std::make_unique<AudioPlayer>());
    others.back()->SetClip(clip);
    others.back()->Play();
  }
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), 0);
  AudioPlayer late;
  late.SetClip(clip);
  late.PlayOneShot(clip);  // takes the voice of first's one-shot
  EXPECT_EQ(first.OneShotCount(), 0);
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cutting the oldest one-shot"));
  // A main clip may take a one-shot's voice too.
  late.Play();
  EXPECT_TRUE(late.IsMainPlaying());
  EXPECT_EQ(late.OneShotCount(), 0);
  // With only main clips left, a new sound is dropped and nothing is cut.
  first.PlayOneShot(clip);
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(late.IsPlaying());
  for (const auto& p : others) ASSERT_TRUE(p->IsPlaying());
}

TEST_F(LoopbackTest, RenderAdvancesByTheClockRoundingTheRunningTotal) {
  const std::int64_t before = AudioSystem::RenderedFrames();
  for (int i = 0; i < 61; ++i) AudioSystem::Render(1.0 / 60.0);
  // 1/60 s is exactly 735 frames at 44100 Hz.
  EXPECT_EQ(AudioSystem::RenderedFrames() - before, 44835);  // 61 x 735
  for (int i = 0; i < 7; ++i) AudioSystem::Render(0.001);    // 44.1 frames each
  // Seven steps of 44.1 frames make 308.7, and the running total rounds to 309. Rounding each step
  // by itself would give 7 x 44 = 308 and drift further with every step.
  EXPECT_EQ(AudioSystem::RenderedFrames() - before, 44835 + 309);
  // A negative or NaN step mixes nothing and leaves the running total as it was, so the steps
  // after it are not shifted.
  AudioSystem::Render(-1.0);
  AudioSystem::Render(NAN);
  EXPECT_EQ(AudioSystem::RenderedFrames() - before, 44835 + 309);
}

TEST_F(LoopbackTest, RecordingIsWrittenAsAWavFileThatDecodesBack) {
  AudioPlayer player;
  player.SetClip(tone440_);
  player.Play();
  // Render clears the recording first, so the file written below holds exactly these 11025 frames.
  const auto mixed = Render(0.25);
  for (WavEncoding encoding : {WavEncoding::Pcm16, WavEncoding::Float32}) {
    // The process id keeps test processes that run side by side from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() / ("bramblet_audio_out_" + std::to_string(::getpid()) + ".wav");
    std::string error;
    ASSERT_TRUE(AudioSystem::WriteWav(path, encoding, &error)) << error;
    const auto clip = AudioClip::Load(path);
    // Removed before the assertions, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(clip->samples(), static_cast<int>(mixed.size() / 2));
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), kRate);
    // 16-bit samples may be off by one quantisation step; 32-bit floats must come back bit for bit
    // in value.
    const double tolerance = encoding == WavEncoding::Pcm16 ? 1.0 / 32767 : 0.0;
    // A period of the tone is about 100.2 frames, so a stride of 97 lands on a different phase
    // each time and still visits the whole clip.
    for (int f = 0; f < clip->samples(); f += 97)
      ASSERT_NEAR(clip->Sample(f, 1), mixed[2 * static_cast<std::size_t>(f) + 1], tolerance) << f;
  }
}

TEST(AudioSystemTest, RecordingStopsKeepingAtItsCapAndSaysSo) {
  Log::Capture log;
  // The cap of 0.1 s is 4410 frames, two floats each. The 0.3 s rendered next goes well past it
  // and must still count as 13230 mixed frames.
  ASSERT_TRUE(AudioSystem::Init(AudioBackend::Loopback, AudioSettings{.record = true, .maxRecordSeconds = 0.1}));
  AudioSystem::Render(0.3);
  EXPECT_EQ(AudioSystem::RenderedSamples().size(), 4410u * 2);
  EXPECT_EQ(AudioSystem::RenderedFrames(), 13230);  // mixing went on
  EXPECT_EQ(log.Count("recording is full"), 1u);
  AudioSystem::Shutdown();
  EXPECT_EQ(AudioSystem::RenderedSamples().size(), 4410u * 2);  // still there to be written
}

TEST_F(LoopbackTest, PlayersOutliveARestartOfTheSystem) {
  auto player = std::make_unique<AudioPlayer>();
  player->SetClip(tone440_);
  player->SetVolume(0.5f);
  player->Play();
  player->PlayOneShot(tone440_);
  Render(0.1);
  AudioSystem::Shutdown();
  EXPECT_FALSE(player->IsPlaying());
  player->Play();  // no system: nothing happens
  EXPECT_FALSE(player->IsPlaying());
  ASSERT_TRUE(AudioSystem::Init(AudioBackend::Loopback, AudioSettings{.record = true}));
  player->Play();  // the clip is uploaded again for the new device
  // The player kept its clip and its volume of 0.5 across the restart: 0.5 x 0.5 = 0.25. The
  // one-shot from before the shutdown must not come back, as it would raise the peak.
  EXPECT_NEAR(Peak(RenderLeft(0.1)), 0.25, 0.005);
  // Destroyed while the new system is running, so that the count below shows it returned its voice
  // to that one.
  player.reset();
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), AudioSystem::VoiceCount());
}

// A clip read from a file gives its samples to the device and reads the file again whenever
// they are needed: for inspection, and for the new device after a restart of the system.
class FileClipTest : public LoopbackTest {
 protected:
  // The base goes first, so a system is running before the clip is loaded.
  void SetUp() override {
    LoopbackTest::SetUp();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeWav(Sine(440.0, 0.5, kRate, 0.5f), 1, kRate, WavEncoding::Pcm16, bytes));
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    clip_ = AudioClip::Load(path_);
    ASSERT_EQ(clip_->samples(), kRate / 2);
  }
  void TearDown() override {
    // Removing a file that is already gone is not an error, so the test that deletes it itself
    // also passes through here.
    std::filesystem::remove(path_);
    LoopbackTest::TearDown();
  }
  const std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("bramblet_file_clip_" + std::to_string(::getpid()) + ".wav");
  std::shared_ptr<AudioClip> clip_;
};

TEST_F(FileClipTest, SamplesGoToTheDeviceAndAreReadAgainWhenAskedFor) {
  const float before = clip_->Sample(1000, 0);
  // Guards the comparison further down: if the sample were 0, a failed second read that gave
  // silence would look correct.
  ASSERT_NE(before, 0.0f);
  // Both counters are totals for the whole process, so the checks below use differences from these
  // values.
  const std::uint64_t released = AudioClip::ReleasedBytesTotal();
  const std::uint64_t decodes = AudioClip::RedecodeCount();
  AudioPlayer player;
  player.SetClip(clip_);
  player.Play();
  EXPECT_FALSE(clip_->samplesResident());
  // 22050 samples of 2 bytes each, 44100 bytes in all.
  EXPECT_EQ(AudioClip::ReleasedBytesTotal() - released, kRate / 2 * sizeof(std::int16_t));
  EXPECT_EQ(clip_->samples(), kRate / 2);  // the shape is kept while the samples are away
  EXPECT_NEAR(clip_->length(), 0.5f, 1e-6);
  EXPECT_NEAR(Peak(RenderLeft(0.2)), 0.5, 0.01);  // played from the device's copy
  EXPECT_EQ(AudioClip::RedecodeCount(), decodes);

  // The samples were released by Play, so this call decodes the file again, once, and must return
  // the same value as before the upload.
  EXPECT_EQ(clip_->Sample(1000, 0), before);
  EXPECT_TRUE(clip_->samplesResident());
  EXPECT_EQ(AudioClip::RedecodeCount(), decodes + 1);
  EXPECT_EQ(clip_->pcm16().size(), static_cast<std::size_t>(kRate / 2));
  EXPECT_EQ(AudioClip::RedecodeCount(), decodes + 1);  // read once, kept until the next upload

  // Samples made in memory have nothing to be read again from: they stay.
  player.SetClip(tone440_);
  player.Play();
  EXPECT_TRUE(tone440_->samplesResident());
}

TEST_F(FileClipTest, ARestartedSystemGetsTheSamplesFromTheFile) {
  AudioPlayer player;
  player.SetClip(clip_);
  player.Play();
  ASSERT_FALSE(clip_->samplesResident());
  AudioSystem::Shutdown();
  ASSERT_TRUE(AudioSystem::Init(AudioBackend::Loopback, AudioSettings{.record = true}));
  // Taken after the restart, so the one extra decode counted below is the one Play needs to upload
  // the clip to the new device.
  const std::uint64_t decodes = AudioClip::RedecodeCount();
  player.Play();
  EXPECT_EQ(AudioClip::RedecodeCount(), decodes + 1);
  EXPECT_FALSE(clip_->samplesResident());
  EXPECT_NEAR(Peak(RenderLeft(0.2)), 0.5, 0.01);
}

TEST_F(FileClipTest, AFileGoneAfterTheUploadGivesSilenceOfTheSameLengthAndAnError) {
  AudioPlayer player;
  player.SetClip(clip_);
  player.Play();
  ASSERT_FALSE(clip_->samplesResident());
  std::filesystem::remove(path_);
  Log::Capture log;
  // The released samples can no longer be read, so this gives 0 in place of the tone. The length
  // stays at 22050 samples, which keeps indices valid for callers that loop up to samples().
  EXPECT_EQ(clip_->Sample(1000, 0), 0.0f);
  EXPECT_EQ(clip_->pcm16().size(), static_cast<std::size_t>(kRate / 2));
  EXPECT_TRUE(log.Contains(LogLevel::Error, path_.string())) << log.Text();
  EXPECT_NEAR(Peak(RenderLeft(0.2)), 0.5, 0.01);  // what the device holds plays on
}

TEST_F(LoopbackTest, PlayClipBelongsToNoPlayer) {
  const auto dc = AudioClip::FromSamples("dc", Constant(0.2f, 0.1, kRate), kRate);
  AudioPlayer muted;
  muted.SetMute(true);
  muted.SetClip(tone440_);
  muted.Play();
  // If these sounds went through the muted player, its mute or its Stop would silence them. They
  // must add up to 0.2 x 0.5 + 0.2 x 0.25 = 0.15.
  AudioSystem::PlayClip(dc, 0.5f);
  AudioSystem::PlayClip(dc, 0.25f);  // never changes the level of the first
  muted.Stop();                      // stops only its own sounds
  const auto left = Channel(Render(0.2), 0);
  // The clip lasts 0.1 s, or 4410 frames: the first half of the render holds both sounds, and from
  // frame 4410 on it must be exactly 0.
  EXPECT_NEAR(Mean({left.begin(), left.begin() + kRate / 10}), 0.15, 1e-4);
  EXPECT_EQ(Peak({left.begin() + kRate / 10, left.end()}), 0.0f);
  EXPECT_EQ(AudioSystem::FreeVoiceCount(), AudioSystem::VoiceCount());
}

TEST(AudioSystemTest, DeviceBackendWithoutASoundCardFallsBackToLoopback) {
  ASSERT_TRUE(kNoSoundCard);
  Log::Capture log;
  ASSERT_TRUE(AudioSystem::Init(AudioBackend::Device));
  EXPECT_EQ(AudioSystem::Backend(), AudioBackend::Loopback);
  EXPECT_TRUE(log.Contains("no sound card"));
  EXPECT_GE(AudioSystem::VoiceCount(), 256);
  // And the fallback is paced by Render alone.
  AudioPlayer player;
  player.SetClip(AudioClip::FromSamples("c", Sine(440.0, 0.1, kRate, 0.5f), kRate));
  player.Play();
  // 0.08 s is still inside the 0.1 s clip; the next 0.04 s passes its end.
  AudioSystem::Render(0.08);
  EXPECT_TRUE(player.IsPlaying());
  AudioSystem::Render(0.04);
  EXPECT_FALSE(player.IsPlaying());
  AudioSystem::Shutdown();
  EXPECT_FALSE(AudioSystem::IsInitialized());
}


// ---- the master bus never clips --------------------------------------------------------

TEST_F(LoopbackTest, ManyLoudVoicesTogetherStayBelowFullScaleAndAQuietOneAfterwardsIsUntouched) {
  // Twelve full-scale tones at once sum to 6: a hard clip on every peak without the limiter.
  const auto loud = AudioClip::FromSamples("loud", Sine(440.0, 0.3, kRate, 0.5f), kRate);
  AudioPlayer player;
  for (int i = 0; i < 12; ++i) player.PlayOneShot(loud);
  const std::vector<float> burst = Render(0.3);
  // Checked from frame 0, as the limiter has to hold the very first peak too and not only after
  // settling.
  EXPECT_LE(Peak(Channel(burst, 0)), MasterLimiter::kCeiling + 1e-6f);
  EXPECT_LE(Peak(Channel(burst, 1)), MasterLimiter::kCeiling + 1e-6f);
  EXPECT_GT(Peak(Channel(burst, 0, kSettle)), 0.9f) << "limited, not silenced";
  Render(0.5);  // the voices end; the gain recovers within a few release times
  player.SetClip(tone440_);
  player.Play();
  EXPECT_NEAR(Peak(RenderLeft(0.1)), 0.5, 0.005) << "below the ceiling nothing changes";
}

TEST(MasterLimiterTest, CutsAtOnceToTheCeilingAndRecoversWithItsReleaseTime) {
  MasterLimiter limiter(1000);  // 1000 frames a second: the release time is 50 frames
  std::vector<float> frames = {2.0f, -0.5f};
  // The second argument counts stereo frames, not floats: one frame is both values.
  limiter.Process(frames.data(), 1);
  EXPECT_FLOAT_EQ(frames[0], MasterLimiter::kCeiling) << "the loudest channel lands on the ceiling";
  EXPECT_FLOAT_EQ(frames[1], -0.5f * MasterLimiter::kCeiling / 2.0f) << "both channels share one gain";
  std::vector<float> quiet(2 * 50, 0.1f);
  limiter.Process(quiet.data(), 50);
  // The cut leaves the gain at kCeiling / 2. From there the gap to 1 shrinks exponentially, and
  // after one release time, 50 frames, e^-1 or about 37% of it is left.
  const float afterOneReleaseTime = 1.0f - (1.0f - MasterLimiter::kCeiling / 2.0f) * std::exp(-1.0f);
  EXPECT_NEAR(limiter.gain(), afterOneReleaseTime, 1e-3);
  // 2000 frames are 40 release times. What remains of the gap is far below float precision, so the
  // gain is 1 in effect.
  std::vector<float> later(2 * 2000, 0.1f);
  limiter.Process(later.data(), 2000);
  EXPECT_FLOAT_EQ(later.back(), 0.1f) << "recovered: samples pass unchanged";
}
}  // namespace
}  // namespace engine
