#pragma once
// AudioClip: one decoded sound, immutable once made, shared by every player that uses it.
// The sound device gets one copy of its own, made the first time the clip is played (or by
// Prepare), and freed with the clip. A clip read from a file then lets go of its own samples
// and decodes the file again when they are asked for (pcm16, pcmFloat, Sample, an upload after
// the audio system restarts); a clip made from samples in memory keeps them. Clips can be made
// on any thread; Prepare, reading the samples of a clip that has been played and the
// destruction of such a clip belong on the thread that runs the audio system (the main thread).
//
// A clip that could not be loaded is "silent": it has a name, no samples and length 0. Players
// treat it like no clip at all, so a missing sound never stops or breaks anything.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm_data.h"

namespace engine {

class AudioClip {
  struct Token {};

 public:
  // Reads and decodes a WAV (see wav_codec.h) or Ogg Vorbis file, recognised by its bytes. The
  // clip is named after the file's stem ("sounds/pop.wav" gives "pop"). A missing, unreadable
  // or damaged file gives a silent clip, logs an error naming the file and the reason, and puts
  // the reason in `error` when given. Files over 256 MiB are refused unread.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, std::string* error = nullptr);

  // Decodes a whole WAV or Ogg Vorbis file held in memory; failures as for Load, with `name`
  // in the logged error.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);

  // Makes a clip from samples in memory: mono floats, interleaved floats of 1 or 2 channels, or
  // interleaved 16-bit integers. Floats have the nominal range -1..1; non-finite values become 0.
  // A channel count other than 1 or 2, a frequency outside 1..768000 Hz, a sample count that is
  // not a whole number of frames or over kMaxAudioSamples logs an error and gives a silent clip.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> mono, int frequency);
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency);
  static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<std::int16_t> interleaved,
                                              int channels, int frequency);
  // Takes decoded data as it is (checked as FromSamples checks it).
  static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmData pcm);

  // A clip with no samples (mono, 44100 Hz, length 0).
  static std::shared_ptr<AudioClip> Silent(std::string name);

  AudioClip(Token, std::string name, PcmData pcm);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Duration in seconds: samples() / frequency().
  float length() const;
  // Sample frames per second (Hz).
  int frequency() const { return pcm_.frequency; }
  // 1 (mono) or 2 (stereo).
  int channels() const { return pcm_.channels; }
  // Number of sample frames (one sample per channel each).
  int samples() const { return static_cast<int>(frames_); }
  // True for a clip with no samples.
  bool empty() const { return frames_ == 0; }

  SampleFormat format() const { return pcm_.format; }
  // The interleaved samples; only the span matching format() is non-empty. Good until the clip
  // is next played.
  std::span<const std::int16_t> pcm16() const;
  std::span<const float> pcmFloat() const;
  // One sample as a float in -1..1 (16-bit values divided by 32768); 0 outside the clip.
  float Sample(int frame, int channel) const;

  // Gives the sound device its copy now, so that the first Play does no upload. Returns false
  // when the audio system is not running or the clip is silent. Main thread only.
  bool Prepare() const;

  // True while the clip holds its own samples (false once a clip read from a file has given
  // them to the device).
  bool samplesResident() const { return !released_; }
  // Over the run, for tests and measurements: sample bytes let go, and decodes made again.
  static std::uint64_t ReleasedBytesTotal();
  static std::uint64_t RedecodeCount();

 private:
  friend struct AudioClipAccess;
  // Called once the device holds the samples: frees them when the file can give them again.
  void ReleaseSamples() const;
  void EnsureSamples() const;

  std::string name_;
  mutable PcmData pcm_;  // the sample vectors are empty while released
  std::size_t frames_ = 0;
  std::filesystem::path source_;  // the file the clip was read from, empty for samples in memory
  mutable bool released_ = false;
  // The device's copy: an OpenAL buffer name, valid only for the audio system run (epoch) that
  // made it, since a restart of the system discards every buffer.
  mutable std::uint32_t buffer_ = 0;
  mutable std::uint32_t bufferEpoch_ = 0;
};

}  // namespace engine
