/*
 * Turns WAV or Ogg Vorbis bytes, or samples already in memory, into shared clips. Successful
 * decodes and in-memory samples all pass through FromPcm, which validates them, and a failure
 * yields a silent clip instead of null. Load alone records a source file, and that record is what
 * allows the samples to be dropped once the device has its copy. The sample accessors then decode
 * the file again on demand. Channels, frequency, format and frame count stay fixed throughout, so
 * callers can rely on them while the samples are away.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/audio/audio_internal.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/wav_codec.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// 256 shifted left by 20 is 268,435,456 bytes, the 256 MiB named in the error text.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;
constexpr int kMaxFrequency = 768000;

// Checks what every clip must satisfy; returns the reason when `pcm` breaks it.
std::string CheckPcm(const PcmData& pcm) {
  // Must come first: the frame check below divides by the channel count, which would be undefined
  // for 0.
  if (pcm.channels != 1 && pcm.channels != 2)
    return "a clip has 1 or 2 channels, not " + std::to_string(pcm.channels);
  if (pcm.frequency < 1 || pcm.frequency > kMaxFrequency) return "invalid sample rate " + std::to_string(pcm.frequency);
  const std::size_t count = pcm.SampleCount();
  // Five samples in two channels, for example, leave half a frame over. Zero samples pass, and
  // give an empty clip.
  if (count % static_cast<std::size_t>(pcm.channels) != 0) return "the samples are not a whole number of frames";
  if (count > kMaxAudioSamples) return "the sound is too long (" + std::to_string(count) + " samples)";
  // `format` alone decides which vector is read later, so the other one has to be empty.
  if ((pcm.format == SampleFormat::Int16 ? pcm.float32.size() : pcm.int16.size()) != 0)
    return "samples given in both formats";
  return {};
}

// Reads the whole file into `bytes`; `reason` is set whenever the result is false. An empty file
// succeeds here and is reported by DecodeAny.
bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    // The failed size query does not say why it failed, so a second query tells a missing file
    // from an unreadable one.
    reason = std::filesystem::exists(path, ec) ? "cannot read the file" : "no such file";
    return false;
  }
  if (size > kMaxFileBytes) {
    reason = "the file is larger than 256 MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot open the file";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // Fewer bytes than announced means a read error or a file that shrank after its size was taken.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    reason = "cannot read the file";
    return false;
  }
  return true;
}

// Decodes by content; on failure returns false with the reason.
bool DecodeAny(std::span<const std::uint8_t> bytes, PcmData& pcm, std::string& reason, std::string& warning) {
  if (LooksLikeOgg(bytes)) return DecodeOggVorbis(bytes, pcm, &reason, &warning);
  // The length test guards the four-byte comparison; 12 bytes is the size of the RIFF header with
  // its form type. The form type itself is not compared here.
  if (bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF"))
    return DecodeWav(bytes, pcm, &reason, &warning);
  reason = bytes.empty() ? "the file is empty" : "not a WAV or Ogg Vorbis file";
  return false;
}

// Logs even when the caller takes the reason through `error`. The result is never null, so callers
// detect failure with empty().
std::shared_ptr<AudioClip> Failed(std::string name, const std::string& what, const std::string& reason,
                                  std::string* error) {
  Log::Error("AudioClip: cannot load '", what, "': ", reason);
  if (error) *error = reason;
  return AudioClip::Silent(std::move(name));
}

}  // namespace

// The fields behind these are mutable, so the audio module can update them through the const clips
// that voices hold.
std::uint32_t& AudioClipAccess::Buffer(const AudioClip& clip) { return clip.buffer_; }
std::uint32_t& AudioClipAccess::Epoch(const AudioClip& clip) { return clip.bufferEpoch_; }
void AudioClipAccess::ReleaseSamples(const AudioClip& clip) { clip.ReleaseSamples(); }

namespace {
std::uint64_t gReleasedBytes = 0;
std::uint64_t gRedecodes = 0;
}  // namespace

std::uint64_t AudioClip::ReleasedBytesTotal() { return gReleasedBytes; }
std::uint64_t AudioClip::RedecodeCount() { return gRedecodes; }

// The private Token keeps outside code from constructing clips, while the constructor stays public
// for make_shared. `frames_` is declared after `pcm_`, so it counts the member, not the moved-from
// argument.
AudioClip::AudioClip(Token, std::string name, PcmData pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), frames_(pcm_.FrameCount()) {}

void AudioClip::ReleaseSamples() const {
  // Samples without a source file could not be restored, so they stay.
  if (source_.empty() || released_ || frames_ == 0) return;
  // Counted before the vectors are emptied: one second of 16-bit stereo at 44100 Hz adds 176,400
  // bytes.
  gReleasedBytes += pcm_.int16.size() * sizeof(std::int16_t) + pcm_.float32.size() * sizeof(float);
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  std::vector<std::int16_t>().swap(pcm_.int16);
  std::vector<float>().swap(pcm_.float32);
  released_ = true;
}

void AudioClip::EnsureSamples() const {
  if (!released_) return;
  // Cleared before the attempt because both outcomes below fill the samples, with the decoded
  // sound or with zeros. A failed read is therefore not repeated on every access.
  released_ = false;
  ++gRedecodes;
  std::vector<std::uint8_t> bytes;
  std::string reason, warning;
  PcmData again;
  // The file may have changed since the first load. A sound of another shape is refused, since
  // `frames_` and positions derived from it would no longer fit the samples.
  if (ReadFile(source_, bytes, reason) && DecodeAny(bytes, again, reason, warning) && again.channels == pcm_.channels &&
      again.frequency == pcm_.frequency && again.format == pcm_.format && again.FrameCount() == frames_ &&
      again.SampleCount() == frames_ * static_cast<std::size_t>(pcm_.channels)) {
    pcm_.int16 = std::move(again.int16);
    pcm_.float32 = std::move(again.float32);
    return;
  }
  // The same shape whatever happens, so lengths and positions computed from it stay valid.
  if (reason.empty()) reason = "the file now holds another sound";
  Log::Error("AudioClip: cannot read '", source_.string(), "' again: ", reason, "; the clip is silence");
  const std::size_t count = frames_ * static_cast<std::size_t>(pcm_.channels);
  if (pcm_.format == SampleFormat::Int16) pcm_.int16.assign(count, 0);
  else pcm_.float32.assign(count, 0.0f);
}

// On a released clip this reads and decodes the whole file before returning, even if the clip's
// format is the other one and the span comes back empty.
std::span<const std::int16_t> AudioClip::pcm16() const {
  EnsureSamples();
  return pcm_.int16;
}

std::span<const float> AudioClip::pcmFloat() const {
  EnsureSamples();
  return pcm_.float32;
}

// The buffer name is passed with its epoch because it means nothing in a later run of the audio
// system. A clip that was never uploaded passes 0 for both.
AudioClip::~AudioClip() { audio_internal::DeleteBuffer(buffer_, bufferEpoch_); }

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name) {
  return std::make_shared<AudioClip>(Token{}, std::move(name), PcmData{});
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
  if (const std::string reason = CheckPcm(pcm); !reason.empty()) {
    Log::Error("AudioClip: cannot make '", name, "': ", reason);
    return Silent(std::move(name));
  }
  // For 16-bit clips this loop does nothing, as CheckPcm has made sure the float vector is empty.
  for (float& v : pcm.float32)
    if (!std::isfinite(v)) v = 0.0f;
  return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> mono, int frequency) {
  return FromSamples(std::move(name), std::move(mono), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency) {
  PcmData pcm;
  pcm.channels = channels;
  pcm.frequency = frequency;
  pcm.format = SampleFormat::Float32;
  pcm.float32 = std::move(interleaved);
  return FromPcm(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                                int frequency) {
  PcmData pcm;
  pcm.channels = channels;
  pcm.frequency = frequency;
  pcm.format = SampleFormat::Int16;
  pcm.int16 = std::move(interleaved);
  return FromPcm(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string* error) {
  PcmData pcm;
  std::string reason;
  std::string warning;
  // `name` is copied here, not moved, because the second argument refers to the same string.
  if (!DecodeAny(bytes, pcm, reason, warning)) return Failed(name, name, reason, error);
  if (!warning.empty()) Log::Warning("AudioClip: '", name, "': ", warning);
  return FromPcm(std::move(name), std::move(pcm));
}

// The file should stay in place and unchanged while the clip lives, since EnsureSamples may read
// it again.
std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string* error) {
  std::string name = path.stem().string();
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadFile(path, bytes, reason)) return Failed(std::move(name), path.string(), reason, error);
  PcmData pcm;
  std::string warning;
  if (!DecodeAny(bytes, pcm, reason, warning)) return Failed(std::move(name), path.string(), reason, error);
  if (!warning.empty()) Log::Warning("AudioClip: '", path.string(), "': ", warning);
  auto clip = FromPcm(std::move(name), std::move(pcm));
  // A clip the checks refused is silent and has nothing to read again.
  if (!clip->empty()) clip->source_ = path;
  return clip;
}

float AudioClip::length() const {
  // Divides in double because float holds whole numbers exactly only up to 16,777,216, about 380
  // seconds of frames at 44100 Hz.
  return pcm_.frequency > 0 ? static_cast<float>(static_cast<double>(frames_) / pcm_.frequency) : 0.0f;
}

float AudioClip::Sample(int frame, int channel) const {
  // Tested before EnsureSamples, so a read outside the clip never triggers a decode.
  if (frame < 0 || frame >= samples() || channel < 0 || channel >= pcm_.channels) return 0.0f;
  EnsureSamples();
  // Samples are interleaved: frame 3, channel 1 of a stereo clip is at 3 * 2 + 1 = 7.
  const std::size_t i = static_cast<std::size_t>(frame) * static_cast<std::size_t>(pcm_.channels) +
                        static_cast<std::size_t>(channel);
  // -32768 maps to exactly -1, while 32767 stays just below 1.
  return pcm_.format == SampleFormat::Int16 ? pcm_.int16[i] / 32768.0f : pcm_.float32[i];
}

bool AudioClip::Prepare() const { return audio_internal::BufferFor(*this) != 0; }

}  // namespace engine
