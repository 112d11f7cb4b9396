/*
 * Checks the sample-editing helpers and the WAV reader and writer on small signals whose right
 * answers can be worked out by hand: constants, ramps, square waves and sines. Mono and Sine build
 * the buffers, the function under test edits one in place or returns a new one, and levels are
 * compared in decibels against a full scale of 1.0. The WAV tests use real files, inside a fixture
 * that names a folder for each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tools/common/pcm_edit.h"
#include "tools/common/wav_file.h"

namespace {

using sound::Pcm;

// Leaves the channel count and sample rate at Pcm's defaults; the tests count on that being one
// channel.
Pcm Mono(std::vector<float> samples) {
  Pcm pcm;
  pcm.samples = std::move(samples);
  return pcm;
}

// Samples are interleaved, with the same value in each channel of a frame: channel c of frame i is
// at i * channels + c.
Pcm Sine(double hz, std::size_t frames, float amp, int channels = 1) {
  Pcm pcm;
  pcm.channels = channels;
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm.samples.push_back(amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / sound::kSampleRate)));
  return pcm;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("bramblet_sound_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can come up again in a later run, so leftovers of an interrupted one are
    // cleared first. The folder itself is not created here.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST(NormaliseTest, PutsThePeakAtTheTargetUnlessTheRmsCapIsLower) {
  struct Case {
    const char* name;
    Pcm pcm;
    double peakDb;
    double maxRmsDb;
    double expectPeakDb;
  };
  // A full-scale square wave has RMS = peak, so a -16 dB RMS cap holds its peak at -16 dB.
  std::vector<float> square(4410);
  // Flips sign every 50 samples. Its peak of 0.3 would need a gain of about 2.97 to reach -1 dB,
  // but the -16 dB RMS cap allows about 0.53, and the smaller gain has to win.
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 0.3f : -0.3f;
  // A cap of 0 dB does not bite for the sines, whose RMS lies about 3 dB below their peak.
  const Case cases[] = {
      {"quiet sine, peak only", Sine(440, 4410, 0.05f), -1.0, 0.0, -1.0},
      {"loud sine, peak only", Sine(440, 4410, 3.0f), -3.0, 0.0, -3.0},
      {"square, capped by rms", Mono(square), -1.0, -16.0, -16.0},
  };
  for (const Case& c : cases) {
    Pcm pcm = c.pcm;
    sound::Normalise(pcm, c.peakDb, c.maxRmsDb);
    EXPECT_NEAR(sound::LinearToDb(sound::Peak(pcm)), c.expectPeakDb, 0.01) << c.name;
    EXPECT_LE(sound::LinearToDb(sound::Rms(pcm)), c.maxRmsDb + 0.01) << c.name;
  }
}

TEST(NormaliseTest, LeavesSilenceAlone) {
  Pcm pcm = Mono(std::vector<float>(100, 0.0f));
  // With a peak of zero there is no gain that reaches the target; the expected result is a gain of
  // 1 and untouched samples.
  EXPECT_EQ(sound::Normalise(pcm, -1.0), 1.0f);
  EXPECT_EQ(sound::Peak(pcm), 0.0f);
}

TEST(TrimSilenceTest, DropsQuietEndsAndKeepsTheLeadIn) {
  std::vector<float> s(100, 0.0f);
  s[40] = 0.5f;
  s[45] = -0.5f;
  s[38] = 0.001f;  // below the threshold: trimmed as silence
  s[60] = 0.002f;
  Pcm pcm = Mono(s);
  sound::TrimSilence(pcm, 0.01f, 3);
  // The first loud frame is 40 and the lead-in of 3 moves the start back to 37, so the 0.5 lands
  // at index 3. Nothing is kept after 45, the last loud frame.
  ASSERT_EQ(pcm.Frames(), 9u);  // frames 37..45
  EXPECT_EQ(pcm.samples[3], 0.5f);
  EXPECT_EQ(pcm.samples.back(), -0.5f);
}

TEST(TrimSilenceTest, AnyChannelCountsAsLoudAndAllSilentEmpties) {
  Pcm stereo;
  stereo.channels = 2;
  // Five frames: frame 1 is loud only on the right and frame 3 only on the left. Frames 1 to 3
  // stay, six samples, including the silent one between them.
  stereo.samples = {0, 0, 0, 0.5f, 0, 0, 0.4f, 0, 0, 0};
  sound::TrimSilence(stereo, 0.1f, 0);
  EXPECT_EQ(stereo.samples, (std::vector<float>{0, 0.5f, 0, 0, 0.4f, 0}));

  // With no loud frame there is nothing to lead into, so the lead-in of 5 is not kept either.
  Pcm quiet = Mono(std::vector<float>(50, 0.001f));
  sound::TrimSilence(quiet, 0.01f, 5);
  EXPECT_TRUE(quiet.samples.empty());
}

TEST(FadeTest, FadesReachZeroAtTheEdgesAndTouchNothingElse) {
  Pcm pcm = Mono(std::vector<float>(1000, 1.0f));
  sound::FadeIn(pcm, 100);
  sound::FadeOut(pcm, 100);
  EXPECT_EQ(pcm.samples.front(), 0.0f);
  EXPECT_EQ(pcm.samples.back(), 0.0f);
  EXPECT_EQ(pcm.samples[500], 1.0f);
  // The first sample after the fade-in, which covers 0 to 99.
  EXPECT_EQ(pcm.samples[100], 1.0f);
  for (std::size_t i = 1; i < 100; ++i) EXPECT_LE(pcm.samples[i - 1], pcm.samples[i]);

  Pcm tiny = Mono({1.0f, 1.0f});
  sound::FadeOut(tiny, 10);  // longer than the buffer: clamped, no overrun
  EXPECT_EQ(tiny.samples.back(), 0.0f);
}

TEST(CutLoopTest, APeriodicRenderLoopsWithoutAClick) {
  // 2 s period, a 3 Hz-multiple sine: exactly periodic. Cut the second period.
  const std::size_t period = 2 * sound::kSampleRate;
  // 331.5 Hz over 2 s is 663 whole cycles, so both periods hold the same samples.
  Pcm render = Sine(331.5, 2 * period, 0.8f, 2);
  Pcm loop = sound::CutLoop(render, period, period, 882);
  ASSERT_EQ(loop.Frames(), period);
  EXPECT_EQ(loop.channels, 2);
  EXPECT_LT(sound::LoopSeamRatio(loop), 1.1);
  // Away from the cross-fade the loop is the render itself.
  EXPECT_EQ(loop.samples[2 * 1000], render.samples[2 * (period + 1000)]);
}

TEST(CutLoopTest, CrossFadeHidesDriftBetweenPeriods) {
  // A sine that does not fit the period: without the cross-fade the seam would jump.
  const std::size_t period = 10000;
  Pcm render = Sine(1235.9025, 2 * period, 0.8f);  // 280.25 cycles per period
  Pcm raw = render;
  // The plain second period starts a quarter cycle in, at about 0.8, and ends near 0. The
  // assertion below proves that this input really has a bad seam, so the later check means
  // something.
  raw.samples.assign(render.samples.begin() + period, render.samples.end());
  ASSERT_GT(sound::LoopSeamRatio(raw), 3.0);

  Pcm loop = sound::CutLoop(render, period, period, 400);
  // The loop ends on the frame that preceded its start in the render.
  EXPECT_FLOAT_EQ(loop.samples.back(), render.samples[period - 1]);
  // Wrapping from that last frame to the first is a step the render itself makes, so it is no
  // larger than its neighbours.
  EXPECT_LT(sound::LoopSeamRatio(loop), 1.1);
}

TEST(MixToMonoTest, AveragesTheChannels) {
  Pcm stereo;
  stereo.channels = 2;
  stereo.samples = {1.0f, 0.0f, -0.5f, -0.5f};
  const Pcm mono = sound::MixToMono(stereo);
  EXPECT_EQ(mono.channels, 1);
  // (1 + 0) / 2 = 0.5 and (-0.5 - 0.5) / 2 = -0.5; both are exact in binary, so plain equality
  // works.
  EXPECT_EQ(mono.samples, (std::vector<float>{0.5f, -0.5f}));
}

using WavTest = TempDir;

TEST_F(WavTest, RoundTripsMonoAndStereoWithinOneStep) {
  for (int channels : {1, 2}) {
    Pcm pcm = Sine(440, 1000, 0.9f, channels);
    pcm.samples[7] = 1.5f;  // clamped on the way out
    const auto path = dir_ / "sub" / ("tone" + std::to_string(channels) + ".wav");
    std::string error;
    ASSERT_TRUE(sound::WriteWav(path, pcm, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    // A 44-byte header plus two bytes per sample: 2044 bytes for mono, 4044 for stereo.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * pcm.samples.size());
    const auto back = sound::ReadWav(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels, channels);
    EXPECT_EQ(back->sampleRate, sound::kSampleRate);
    ASSERT_EQ(back->samples.size(), pcm.samples.size());
    // The tolerance is about two 16-bit steps of 1/32768. The expected value is clamped as well,
    // so sample 7 is compared with 1.0.
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
      ASSERT_NEAR(back->samples[i], std::clamp(pcm.samples[i], -1.0f, 1.0f), 1.0 / 16000) << i;
  }
}

TEST_F(WavTest, ReadRejectsDamagedFiles) {
  std::filesystem::create_directories(dir_);
  Pcm pcm = Sine(440, 100, 0.5f);
  const auto good = dir_ / "good.wav";
  ASSERT_TRUE(sound::WriteWav(good, pcm, nullptr));
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string floatFormat = bytes;
  floatFormat[20] = 3;  // IEEE float tag
  // The good file is 244 bytes. Cutting it at 60 leaves 16 of the 200 data bytes the header
  // promises, and cutting it at 12 ends before the format is described.
  const Case cases[] = {
      {"truncated data", bytes.substr(0, 60)},
      {"not riff", "JUNK" + bytes.substr(4)},
      {"not 16-bit pcm", floatFormat},
      {"header only", bytes.substr(0, 12)},
  };
  for (const Case& c : cases) {
    const auto path = dir_ / "bad.wav";
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // ReadWav opens it. Each case overwrites the one before.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(sound::ReadWav(path, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  EXPECT_FALSE(sound::ReadWav(dir_ / "missing.wav", nullptr));
}

TEST(LoopSeamRatioTest, FlagsAJumpAtTheSeam) {
  // A ramp loops with one big jump; a whole number of sine cycles loops smoothly.
  std::vector<float> ramp(1000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  // The ramp climbs by 0.001 per sample and drops by 0.999 at the seam, about 999 times as much.
  // The sine on the next line makes exactly 10 cycles in 1000 frames.
  EXPECT_GT(sound::LoopSeamRatio(Mono(ramp)), 100.0);
  EXPECT_LT(sound::LoopSeamRatio(Sine(441, 1000, 0.5f)), 1.05);
  // A constant has no steps to compare the seam with; the ratio has to come out as 0, not as a
  // division by zero.
  EXPECT_EQ(sound::LoopSeamRatio(Mono(std::vector<float>(150, 0.1f))), 0.0);
}

}  // namespace
