/*
 * Converts between WAV bytes and PCM samples, both ways in memory. DecodeWav walks the RIFF
 * chunks, lets ParseFormat vet the format, and converts the first data chunk once the walk is
 * over: 8 and 16-bit integers become Int16, wider integers and floats become Float32. EncodeWav
 * writes a header and then the samples as 16-bit integers or 32-bit floats. Numbers are read and
 * written byte by byte, so neither host byte order nor alignment matters.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Also keeps the unsigned 32-bit rate of the file within int.
constexpr int kMaxWavFrequency = 768000;

// The 14 bytes that follow the 16-bit format code in every standard KSDATAFORMAT_SUBTYPE GUID.
constexpr std::uint8_t kSubtypeSuffix[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
// overflow a signed int.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

bool FailWav(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Turns NaN and infinities into silence, so they cannot spread through later arithmetic on the
// samples.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// After a successful ParseFormat, code is PCM or float; the extensible code has been replaced by
// the one it wraps.
struct Format {
  std::uint16_t code = 0;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
};

// The caller must have checked that size bytes exist at p. The byte rate at offset 8 and block
// align at 12 are not read; DecodeWav works out the frame size from channels and bits.
bool ParseFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string* error) {
  if (size < 16) return FailWav(error, "the \"fmt \" chunk is shorter than 16 bytes");
  f.code = U16(p);
  f.channels = U16(p + 2);
  const std::uint32_t rate = U32(p + 4);
  f.bits = U16(p + 14);
  // The extensible form keeps the real code in the first two bytes of the GUID at offset 24. The
  // other 14 must match the standard suffix, or those two bytes would mean something else.
  if (f.code == kFormatExtensible) {
    if (size < 40) return FailWav(error, "the extensible \"fmt \" chunk is shorter than 40 bytes");
    if (std::memcmp(p + 26, kSubtypeSuffix, sizeof kSubtypeSuffix) != 0)
      return FailWav(error, "unsupported WAVE_FORMAT_EXTENSIBLE sub-format");
    f.code = U16(p + 24);
  }
  if (f.code != kFormatPcm && f.code != kFormatFloat)
    return FailWav(error, "unsupported WAV encoding (format code " + std::to_string(f.code) + ")");
  if (f.channels != 1 && f.channels != 2)
    return FailWav(error, "only mono and stereo WAV files are supported (this one has " +
                           std::to_string(f.channels) + " channels)");
  if (rate == 0 || rate > static_cast<std::uint32_t>(kMaxWavFrequency))
    return FailWav(error, "invalid sample rate " + std::to_string(rate));
  f.frequency = static_cast<int>(rate);
  // Only whole-byte sizes pass, so bits / 8 in DecodeWav is exact and never zero.
  const bool bitsOk = f.code == kFormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                            : (f.bits == 32 || f.bits == 64);
  if (!bitsOk)
    return FailWav(error, std::string("unsupported ") + (f.code == kFormatPcm ? "integer" : "float") +
                           " sample size of " + std::to_string(f.bits) + " bits");
  return true;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

// Returns false with out empty when the file is refused. A data chunk that is cut short still
// succeeds, with a warning.
bool DecodeWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string* error, std::string* warning) {
  out = PcmData{};
  if (bytes.size() < 12) return FailWav(error, "too short to be a WAV file");
  const std::uint8_t* base = bytes.data();
  if (!Tag(base, "RIFF") || !Tag(base + 8, "WAVE")) return FailWav(error, "not a RIFF/WAVE file");

  // The RIFF size field is often wrong (streaming writers leave 0 or 0xFFFFFFFF), so chunks are
  // walked up to the real end of the bytes instead.
  const std::size_t end = bytes.size();
  Format format;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  bool truncated = false;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    const std::uint8_t* header = base + pos;
    const std::uint32_t size = U32(header + 4);
    const std::size_t body = pos + 8;
    // Cannot wrap, because the loop condition guarantees that the 8 header bytes fit.
    const std::size_t available = end - body;
    if (Tag(header, "fmt ")) {
      if (size > available) return FailWav(error, "the \"fmt \" chunk runs past the end of the file");
      if (!ParseFormat(base + body, size, format, error)) return false;
      haveFormat = true;
    } else if (Tag(header, "data") && !data) {
      data = base + body;
      dataSize = std::min<std::size_t>(size, available);
      truncated = size > available;
    }
    // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at 26.
    // The test against pos stops the walk if the sum wraps where size_t has 32 bits.
    const std::size_t next = body + static_cast<std::size_t>(size) + (size & 1u);
    if (next <= pos || next > end) break;  // the last chunk, possibly cut short
    pos = next;
  }
  if (!haveFormat) return FailWav(error, "no \"fmt \" chunk");
  if (!data) return FailWav(error, "no \"data\" chunk");

  const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
  const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(format.channels);
  // A partial frame at the end is dropped: 1003 bytes of 16-bit stereo are 250 frames of 4 bytes,
  // with 3 left over.
  const std::size_t frames = dataSize / frameBytes;
  const std::size_t count = frames * static_cast<std::size_t>(format.channels);
  // Checked before the resize below, so an oversized sound costs no allocation.
  if (count > kMaxAudioSamples)
    return FailWav(error, "the sound is too long (" + std::to_string(count) + " samples)");
  if (truncated && warning) *warning = "the \"data\" chunk is cut short; decoded the " + std::to_string(frames) + " whole frames present";

  out.channels = format.channels;
  out.frequency = format.frequency;
  const std::uint8_t* p = data;
  if (format.code == kFormatPcm && format.bits <= 16) {
    out.format = SampleFormat::Int16;
    out.int16.resize(count);
    if (format.bits == 8) {
      // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      for (std::size_t i = 0; i < count; ++i) out.int16[i] = static_cast<std::int16_t>((p[i] - 128) * 256);
    } else {
      for (std::size_t i = 0; i < count; ++i) out.int16[i] = static_cast<std::int16_t>(U16(p + 2 * i));
    }
    return true;
  }
  out.format = SampleFormat::Float32;
  out.float32.resize(count);
  if (format.code == kFormatPcm && format.bits == 24) {
    for (std::size_t i = 0; i < count; ++i, p += 3) {
      // Place the 24 bits at the top of a 32-bit word so the sign extends, then scale.
      const std::int32_t v = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                       (static_cast<std::uint32_t>(p[1]) << 16) |
                                                       (static_cast<std::uint32_t>(p[2]) << 24));
      // The bytes 00 00 40 make 0x40000000, which gives 0.5.
      out.float32[i] = static_cast<float>(v) / 2147483648.0f;
    }
  } else if (format.code == kFormatPcm) {  // 32-bit integer
    // Dividing by 2^31 maps the lowest integer to exactly -1. The highest rounds up to 2^31 as a
    // float and gives 1.
    for (std::size_t i = 0; i < count; ++i)
      out.float32[i] = static_cast<float>(static_cast<std::int32_t>(U32(p + 4 * i))) / 2147483648.0f;
  } else if (format.bits == 32) {
    for (std::size_t i = 0; i < count; ++i) {
      // The bits are assembled as an integer and copied over, which avoids reading a float through
      // an unaligned pointer.
      const std::uint32_t raw = U32(p + 4 * i);
      float v;
      std::memcpy(&v, &raw, sizeof v);
      out.float32[i] = Finite(v);
    }
  } else {  // 64-bit float
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t raw = static_cast<std::uint64_t>(U32(p + 8 * i)) |
                                (static_cast<std::uint64_t>(U32(p + 8 * i + 4)) << 32);
      double v;
      std::memcpy(&v, &raw, sizeof v);
      out.float32[i] = Finite(static_cast<float>(v));
    }
  }
  return true;
}

// out is cleared first, so it is empty after a refusal. Samples must form whole frames; an empty
// span is valid and gives a header with no data.
bool EncodeWav(std::span<const float> interleaved, int channels, int frequency, WavEncoding encoding,
               std::vector<std::uint8_t>& out) {
  out.clear();
  if (channels != 1 && channels != 2) return false;
  if (frequency <= 0) return false;
  if (interleaved.size() % static_cast<std::size_t>(channels) != 0) return false;
  const bool isFloat = encoding == WavEncoding::Float32;
  const std::size_t bytesPerSample = isFloat ? 4 : 2;
  const std::size_t dataBytes = interleaved.size() * bytesPerSample;
  // 44 is 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data header. Float has a
  // format chunk of 26 and 12 more for "fact", which makes 58. These must match what is written
  // below, because the RIFF size is derived from them.
  const std::size_t headerBytes = isFloat ? 58 : 44;  // float adds cbSize and a "fact" chunk
  // The RIFF size leaves out its own first 8 bytes and has to fit in 32 bits. For 100 stereo
  // frames at 16 bits it is 400 + 36 = 436.
  if (dataBytes + headerBytes - 8 > std::numeric_limits<std::uint32_t>::max()) return false;

  out.reserve(headerBytes + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(headerBytes - 8 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, isFloat ? 18 : 16);
  Put16(out, isFloat ? kFormatFloat : kFormatPcm);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(frequency));
  // Bytes per frame: 16-bit stereo gives 4, and at 44100 Hz a byte rate of 176400.
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bytesPerSample);
  Put32(out, static_cast<std::uint32_t>(frequency) * blockAlign);
  Put16(out, static_cast<std::uint16_t>(blockAlign));
  Put16(out, static_cast<std::uint16_t>(bytesPerSample * 8));
  if (isFloat) {
    Put16(out, 0);  // cbSize
    PutTag(out, "fact");
    Put32(out, 4);
    // "fact" counts frames, not samples over all channels.
    Put32(out, static_cast<std::uint32_t>(interleaved.size() / static_cast<std::size_t>(channels)));
  }
  PutTag(out, "data");
  // Both sample sizes are even, so the data never needs a pad byte.
  Put32(out, static_cast<std::uint32_t>(dataBytes));
  for (float v : interleaved) {
    if (isFloat) {
      std::uint32_t raw;
      std::memcpy(&raw, &v, sizeof raw);
      Put32(out, raw);
    } else {
      // Non-finite values are caught first, since clamp would let a NaN through to lrint.
      const float clamped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
      // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767, so -32768 is
      // never written. The cast through int16 keeps the two's complement bits for Put16.
      Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(clamped * 32767.0f))));
    }
  }
  return true;
}

}  // namespace engine
