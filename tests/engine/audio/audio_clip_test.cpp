// Decoding sounds into clips: WAV encodings and chunk layouts, damaged and missing files,
// clips made from samples, and Ogg Vorbis.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/wav_codec.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_test_util.h"

#ifdef BRAMBLET_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

namespace engine {
namespace {

using testing_audio::RiffBuilder;

// Builds sound files in memory, decodes them and compares the clips with the samples that went in.
// The WAV tests assemble chunks with RiffBuilder and pass the bytes to DecodeWav directly or
// through AudioClip::Decode, and a few go through files on disk. Input that cannot be decoded must
// give an empty clip and a logged error, not a null pointer. Garbage supplies repeatable nonsense
// bytes for the damaged cases. The Ogg tests encode tones with libvorbisenc first, so they are
// built only where that library is available.
constexpr int kPcm = 1;
// These are the format codes a WAV fmt chunk uses for integer PCM and for IEEE float samples.
constexpr int kFloat = 3;

std::filesystem::path TempPath(const std::string& name) {
  // The process id keeps test runs that go on at the same time from writing to each other's files.
  // Only the path is made here, not the file.
  return std::filesystem::temp_directory_path() / ("bramblet_audio_" + std::to_string(::getpid()) + "_" + name);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Binary mode keeps the bytes from being changed by newline translation, and an existing file is
  // overwritten.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The test signal: a different smooth curve per channel, within -0.9..0.9.
double Signal(int frame, int channel) { return 0.9 * std::sin(frame * 0.3 + channel * 1.7); }

struct WavCase {
  // Serves as the test name suffix and as the clip name, so it must be unique and made of letters,
  // digits and underscores.
  const char* name;
  int code;
  int bits;
  int channels;
  bool extensible;
};

class WavEncodingTest : public ::testing::TestWithParam<WavCase> {};

// Writes the signal in the case's encoding and returns the value a perfect decoder must give
// back for each sample (the quantised value, scaled by the encoding's full scale).
std::vector<std::uint8_t> EncodeSignal(const WavCase& c, int frames, std::vector<double>& expected) {
  std::vector<std::uint8_t> data;
  for (int f = 0; f < frames; ++f) {
    for (int ch = 0; ch < c.channels; ++ch) {
      const double v = Signal(f, ch);
      if (c.code == kFloat && c.bits == 32) {
        const float x = static_cast<float>(v);
        std::uint32_t raw;
        // Copying the bytes gets the bit pattern of the float without breaking the aliasing rules.
        std::memcpy(&raw, &x, 4);
        RiffBuilder::PutLe(data, raw, 4);
        expected.push_back(x);
      } else if (c.code == kFloat) {
        std::uint64_t raw;
        std::memcpy(&raw, &v, 8);
        RiffBuilder::PutLe(data, raw, 8);
        // The clip hands back floats, so the best a decoder can do with a 64-bit sample is the
        // nearest float.
        expected.push_back(static_cast<float>(v));
      } else if (c.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128. For example, 0.9 gives q = 114, is
        // stored as 242 and must come back as 114 / 128 = 0.890625.
        const long q = std::lround(v * 127);
        data.push_back(static_cast<std::uint8_t>(q + 128));
        expected.push_back(q / 128.0);
      } else {
        // Full scale is 32768 for 16 bits. Samples are multiplied by one less, so that even 1.0
        // would fit, but decoded by dividing by the full value: 0.9 becomes 29490 and comes back
        // as about 0.89996.
        const double full = std::ldexp(1.0, c.bits - 1);
        const long long q = std::llround(v * (full - 1));
        // A negative q converts to its two's complement pattern, and the low bytes written are the
        // sample, three of them for 24 bits.
        RiffBuilder::PutLe(data, static_cast<std::uint64_t>(q), c.bits / 8);
        expected.push_back(q / full);
      }
    }
  }
  return RiffBuilder()
      .Chunk("fmt ", RiffBuilder::Format(c.code, c.channels, 22050, c.bits, c.extensible))
      .Chunk("data", data)
      .Build();
}

TEST_P(WavEncodingTest, DecodesEverySampleToItsQuantisedValue) {
  const WavCase& c = GetParam();
  constexpr int kFrames = 101;  // odd, so 8-bit mono data needs a pad byte
  std::vector<double> expected;
  // The call to EncodeSignal inside the argument list fills expected, so the list can be used only
  // after this statement.
  const auto clip = AudioClip::Decode(c.name, EncodeSignal(c, kFrames, expected));
  ASSERT_EQ(clip->samples(), kFrames);
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_NEAR(clip->length(), kFrames / 22050.0, 1e-7);
  // PCM of up to 16 bits fits Int16 without loss, while wider and float samples need Float32
  // storage.
  EXPECT_EQ(clip->format(), c.code == kPcm && c.bits <= 16 ? SampleFormat::Int16 : SampleFormat::Float32);
  // The expected values are interleaved, so frame 2 of channel 1 in stereo is entry 5. The
  // tolerance of 1e-6 is far below one 16-bit step of about 3e-5, so a sample that is off by one
  // step fails.
  for (int f = 0; f < kFrames; ++f)
    for (int ch = 0; ch < c.channels; ++ch)
      ASSERT_NEAR(clip->Sample(f, ch), expected[static_cast<std::size_t>(f * c.channels + ch)], 1e-6)
          << "frame " << f << " channel " << ch;
}

INSTANTIATE_TEST_SUITE_P(Encodings, WavEncodingTest,
                         ::testing::Values(WavCase{"pcm8_mono", kPcm, 8, 1, false},
                                           WavCase{"pcm16_stereo", kPcm, 16, 2, false},
                                           WavCase{"pcm24_mono", kPcm, 24, 1, false},
                                           WavCase{"pcm24_stereo_extensible", kPcm, 24, 2, true},
                                           WavCase{"pcm32_stereo", kPcm, 32, 2, false},
                                           WavCase{"float32_mono", kFloat, 32, 1, false},
                                           WavCase{"float32_stereo_extensible", kFloat, 32, 2, true},
                                           WavCase{"float64_stereo", kFloat, 64, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavLayoutTest, SkipsUnknownAndOddSizedChunksWhereverTheyStand) {
  std::vector<std::uint8_t> data;
  for (int i = 0; i < 8; ++i) RiffBuilder::PutLe(data, static_cast<std::uint64_t>(i * 1000), 2);
  // A decoder has to step over the pad byte after an odd chunk, or it would read the next chunk id
  // one byte early. It also has to hold on to the data chunk until fmt tells it how to read the
  // samples.
  const auto bytes = RiffBuilder()
                         .Chunk("LIST", {'I', 'N', 'F', 'O', 'x'})  // odd size: one pad byte follows
                         .Chunk("data", data)                        // data before fmt
                         .Chunk("junk", {1, 2, 3})
                         .Chunk("fmt ", RiffBuilder::Format(kPcm, 1, 8000, 16))
                         .Chunk("id3 ", {1, 2, 3, 4}, 400)           // a last chunk cut short
                         .Build();
  PcmData pcm;
  std::string error;
  ASSERT_TRUE(DecodeWav(bytes, pcm, &error)) << error;
  ASSERT_EQ(pcm.int16.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pcm.int16[static_cast<std::size_t>(i)], i * 1000);
  EXPECT_EQ(pcm.frequency, 8000);
}

TEST(WavLayoutTest, TruncatedDataChunkDecodesTheWholeFramesPresentWithAWarning) {
  // A stereo 16-bit frame takes 4 bytes, so 101 bytes are 25 frames and 1 byte left over, which
  // must be dropped.
  std::vector<std::uint8_t> data(101, 0x10);  // 25 stereo 16-bit frames and one stray byte
  // The chunk claims 4000 bytes, so the decoder has to limit itself to the bytes present.
  const auto bytes = RiffBuilder()
                         .Chunk("fmt ", RiffBuilder::Format(kPcm, 2, 44100, 16))
                         .Chunk("data", data, 4000, /*pad=*/false)
                         .Build();
  PcmData pcm;
  std::string error, warning;
  ASSERT_TRUE(DecodeWav(bytes, pcm, &error, &warning)) << error;
  EXPECT_EQ(pcm.FrameCount(), 25u);
  EXPECT_FALSE(warning.empty());

  Log::Capture log;
  // The same bytes through AudioClip show that the warning also reaches the log, with the clip's
  // name in quotes.
  EXPECT_EQ(AudioClip::Decode("cut", bytes)->samples(), 25);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'cut'"));
}

struct DamagedCase {
  // Names the test and the clip, and is looked up in quotes in the logged error.
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Garbage(std::size_t n) {
  std::vector<std::uint8_t> out(n);
  std::uint32_t x = 12345;
  // A linear congruential generator with a fixed seed gives the same bytes on every run. The
  // unsigned product wraps by definition, and the bits from 16 up are taken because the lowest
  // ones repeat after short periods.
  for (auto& b : out) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  return out;
}

std::vector<DamagedCase> DamagedCases() {
  const std::vector<std::uint8_t> data(64, 0);
  // Pairs the given format with an ordinary data chunk, so the format is the only reason to refuse
  // the file.
  auto withFormat = [&](std::vector<std::uint8_t> fmt) {
    return RiffBuilder().Chunk("fmt ", fmt).Chunk("data", data).Build();
  };
  auto fmtCutShort = RiffBuilder().Build();
  // The bytes are appended by hand because the chunk has to end early: its header promises 16
  // bytes and only 5 follow.
  fmtCutShort.insert(fmtCutShort.end(), {'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x44});
  auto notWave = RiffBuilder().Chunk("fmt ", RiffBuilder::Format(kPcm, 1, 8000, 16)).Build();
  // Offset 8 follows the RIFF id and the four-byte size, and it holds the form type that should
  // read WAVE.
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  return {
      {"empty", {}},
      {"garbage", Garbage(300)},
      {"riff_type_not_wave", notWave},
      {"no_chunks", RiffBuilder().Build()},
      {"no_data_chunk", RiffBuilder().Chunk("fmt ", RiffBuilder::Format(kPcm, 1, 8000, 16)).Build()},
      {"no_fmt_chunk", RiffBuilder().Chunk("data", data).Build()},
      {"three_channels", withFormat(RiffBuilder::Format(kPcm, 3, 8000, 16))},
      {"adpcm", withFormat(RiffBuilder::Format(2, 1, 8000, 4))},
      {"rate_zero", withFormat(RiffBuilder::Format(kPcm, 1, 0, 16))},
      {"twelve_bits", withFormat(RiffBuilder::Format(kPcm, 1, 8000, 12))},
      {"float16", withFormat(RiffBuilder::Format(kFloat, 1, 8000, 16))},
      {"fmt_cut_short", fmtCutShort},
  };
}

class DamagedWavTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedWavTest, GivesASilentClipAndLogsAnErrorNamingTheClip) {
  const DamagedCase& c = GetParam();
  PcmData pcm;
  std::string error;
  // The decoder is tried on its own first and has to report why it failed. The clip made from the
  // same bytes must then turn that failure into silence.
  EXPECT_FALSE(DecodeWav(c.bytes, pcm, &error));
  EXPECT_FALSE(error.empty());

  Log::Capture log;
  std::string clipError;
  const auto clip = AudioClip::Decode(c.name, c.bytes, &clipError);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->empty());
  // An empty clip must report a length of exactly 0, also when the file gave a sample rate of 0.
  EXPECT_EQ(clip->length(), 0.0f);
  EXPECT_EQ(clip->name(), c.name);
  EXPECT_FALSE(clipError.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + c.name + "'")) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedWavTest, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipLoadTest, MissingFileGivesASilentClipNamedAfterTheFile) {
  // The directory is never created, so the file cannot exist whatever else lies in the temp
  // folder.
  const auto path = TempPath("missing_dir") / "pop.wav";
  Log::Capture log;
  std::string error;
  const auto clip = AudioClip::Load(path, &error);
  EXPECT_TRUE(clip->empty());
  EXPECT_EQ(clip->name(), "pop");
  // The returned error gives just the reason, while the log entry carries the full path.
  EXPECT_EQ(error, "no such file");
  EXPECT_TRUE(log.Contains(LogLevel::Error, path.string())) << log.Text();
}

TEST(AudioClipLoadTest, DamagedFileOnDiskGivesASilentClipAndAGoodOneLoads) {
  const auto bad = TempPath("bad.wav");
  const auto good = TempPath("good.wav");
  WriteFile(bad, Garbage(1000));
  std::vector<std::uint8_t> data;
  // 100 values of 2 bytes make 200 bytes, and at 4 bytes per stereo frame that is 50 frames.
  for (int i = 0; i < 100; ++i) RiffBuilder::PutLe(data, static_cast<std::uint64_t>(i), 2);
  WriteFile(good, RiffBuilder().Chunk("fmt ", RiffBuilder::Format(kPcm, 2, 48000, 16)).Chunk("data", data).Build());

  Log::Capture log;
  EXPECT_TRUE(AudioClip::Load(bad)->empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, bad.string()));
  const auto clip = AudioClip::Load(good);
  EXPECT_EQ(clip->samples(), 50);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->name(), good.stem().string());
  // Removed after the last load. The names contain the process id, so later runs would seldom
  // overwrite leftovers and they would pile up.
  std::filesystem::remove(bad);
  std::filesystem::remove(good);
}

TEST(AudioClipFromSamplesTest, KeepsValidSamplesAndZeroesNonFiniteOnes) {
  // 0.5 s at 44100 Hz makes 22050 samples, so the valid frames are 0 to 22049 and reading frame
  // 22050 gives silence.
  std::vector<float> mono = testing_audio::Constant(0.25f, 0.5, 44100);
  // One NaN and one infinity. Both must become 0 while their neighbour at 9 keeps its value.
  mono[10] = std::nanf("");
  mono[11] = INFINITY;
  const auto clip = AudioClip::FromSamples("tone", mono, 44100);
  EXPECT_EQ(clip->samples(), 22050);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->Sample(9, 0), 0.25f);
  EXPECT_EQ(clip->Sample(10, 0), 0.0f);
  EXPECT_EQ(clip->Sample(11, 0), 0.0f);
  EXPECT_EQ(clip->Sample(22050, 0), 0.0f);  // outside

  // Four values in two channels are two frames, so Sample(1, 1) is the last value, scaled by
  // 32768.
  const auto pcm = AudioClip::FromPcm16("s16", {100, -100, 200, -200}, 2, 8000);
  EXPECT_EQ(pcm->samples(), 2);
  EXPECT_FLOAT_EQ(pcm->Sample(1, 1), -200 / 32768.0f);
}

TEST(AudioClipFromSamplesTest, RefusesImpossibleShapesWithASilentClip) {
  struct Case {
    int channels;
    int frequency;
    std::size_t count;
  };
  // In order: too many channels, no channels, a rate of 0, five values that do not divide into
  // stereo frames, and a rate that is too high. The six values of the first case would divide
  // evenly by 3, so it is the channel count that gets refused.
  for (const Case& c : {Case{3, 44100, 6}, Case{0, 44100, 6}, Case{1, 0, 10}, Case{2, 44100, 5},
                        Case{1, 800000, 10}}) {
    Log::Capture log;
    const auto clip = AudioClip::FromSamples("bad", std::vector<float>(c.count, 0.1f), c.channels, c.frequency);
    EXPECT_TRUE(clip->empty()) << c.channels << " " << c.frequency << " " << c.count;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'bad'"));
  }
}

#ifdef BRAMBLET_HAVE_VORBISENC
// Encodes interleaved floats as Ogg Vorbis (quality 0.5) with libvorbisenc.
std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate) {
  std::vector<std::uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // The mode must be set up before the analysis state is made from vi, and vi has to stay alive
  // until that state is cleared.
  EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.5f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial number marks the pages as parts of one logical stream. A fixed one will do, since
  // there is only one stream.
  ogg_stream_init(&os, 1234);
  ogg_page page;
  // The page points into memory owned by the stream state, which later calls may reuse, so its
  // header and body are copied out at once.
  auto append = [&] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  // A Vorbis stream must open with these three packets in this order. The flush after them closes
  // their last page, so that audio begins on a fresh one.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &page)) append();

  // Moves everything the encoder has ready into pages. It must run after each write, since one
  // write may complete several blocks or none, and a page comes out only when enough packets have
  // gathered.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) append();
      }
    }
  };
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  for (std::size_t at = 0; at < frames; at += 1024) {
    // The last piece may be shorter: 44100 frames are 43 pieces of 1024 and one of 68.
    const int n = static_cast<int>(std::min<std::size_t>(1024, frames - at));
    // The encoder owns this buffer and wants one array per channel, so the interleaved input is
    // split up before the written count is reported.
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i)
      for (int ch = 0; ch < channels; ++ch) buffer[ch][i] = interleaved[(at + static_cast<std::size_t>(i)) * channels + ch];
    vorbis_analysis_wrote(&vd, n);
    drain();
  }
  // Writing 0 frames marks the end of the input. The encoder then releases its remaining blocks
  // and marks the last packet, which lets a decoder trim the stream to its exact length.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page)) append();
  // The states are cleared in reverse order of dependence, with vi last because the analysis state
  // refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

TEST(OggVorbisTest, DecodesMonoAndStereoToneWithExactLengthAndPitch) {
  for (int channels : {1, 2}) {
    const auto left = testing_audio::Sine(440.0, 1.0, 44100, 0.5f);
    // The channels get different pitches, so swapped or mixed channels would show up in the
    // measured frequency.
    const auto right = testing_audio::Sine(660.0, 1.0, 44100, 0.5f);
    std::vector<float> interleaved;
    for (std::size_t i = 0; i < left.size(); ++i) {
      interleaved.push_back(left[i]);
      if (channels == 2) interleaved.push_back(right[i]);
    }
    const auto bytes = EncodeOgg(interleaved, channels, 44100);
    std::string error;
    const auto clip = AudioClip::Decode("tone", bytes, &error);
    ASSERT_FALSE(clip->empty()) << error;
    EXPECT_EQ(clip->channels(), channels);
    EXPECT_EQ(clip->frequency(), 44100);
    // Vorbis works in blocks that seldom fit the input exactly, so this holds only if the padding
    // at the end is cut off.
    EXPECT_EQ(clip->samples(), 44100);
    std::vector<float> decodedLeft, decodedRight;
    // The first and last 2000 frames are left out, so that coding effects at the edges do not
    // disturb the pitch and peak measurements.
    for (int f = 2000; f < clip->samples() - 2000; ++f) {
      decodedLeft.push_back(clip->Sample(f, 0));
      // For mono this is channel 0 again, which keeps the index valid. The list is checked only
      // for stereo.
      decodedRight.push_back(clip->Sample(f, channels - 1));
    }
    EXPECT_NEAR(testing_audio::ZeroCrossingFrequency(decodedLeft, 44100), 440.0, 0.5);
    EXPECT_NEAR(testing_audio::Peak(decodedLeft), 0.5, 0.05);
    if (channels == 2) {
      EXPECT_NEAR(testing_audio::ZeroCrossingFrequency(decodedRight, 44100), 660.0, 0.5);
    }
  }
}

TEST(OggVorbisTest, CutOrCorruptStreamsNeverCrash) {
  const auto bytes = EncodeOgg(testing_audio::Sine(440.0, 0.5, 22050, 0.5f), 1, 22050);
  // Cut inside the headers: refused.
  std::vector<std::uint8_t> headersOnly(bytes.begin(), bytes.begin() + 60);
  Log::Capture log;
  EXPECT_TRUE(AudioClip::Decode("cut", headersOnly)->empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'cut'"));
  // Garbage after the magic: refused.
  auto garbage = Garbage(500);
  // The Ogg capture pattern at the front makes the bytes look like an Ogg stream, with nothing
  // valid behind it.
  std::memcpy(garbage.data(), "OggS", 4);
  EXPECT_TRUE(AudioClip::Decode("garbage", garbage)->empty());
  // Cut in the audio, or damaged in the middle: whatever decodes is kept, never more than the whole.
  std::vector<std::uint8_t> half(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  // The whole tone is 0.5 s at 22050 Hz, which is 11025 frames. How many survive depends on where
  // the cut falls, so only the upper limit is checked.
  EXPECT_LE(AudioClip::Decode("half", half)->samples(), 11025);
  auto damaged = bytes;
  // XOR with a nonzero value changes each of the 200 bytes. They start a third of the way in, so
  // the start of the stream stays intact.
  for (std::size_t i = damaged.size() / 3; i < damaged.size() / 3 + 200; ++i) damaged[i] ^= 0x5A;
  EXPECT_LE(AudioClip::Decode("damaged", damaged)->samples(), 11025);
}
#endif

}  // namespace
}  // namespace engine
