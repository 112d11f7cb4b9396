#pragma once
// Decoded sound as the audio module keeps it: interleaved frames of one or two channels at one
// sample rate, stored either as signed 16-bit integers or as floats (nominal range -1..1).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class SampleFormat { Int16, Float32 };

// Decoders refuse sounds with more samples than this (all channels counted) before allocating,
// so a small hostile file cannot ask for gigabytes: 2^26 samples are 12.6 minutes of 44.1 kHz
// stereo, far above anything the games play.
inline constexpr std::size_t kMaxAudioSamples = std::size_t{1} << 26;

struct PcmData {
  int channels = 1;      // 1 (mono) or 2 (stereo: left, right)
  int frequency = 44100; // frames per second
  SampleFormat format = SampleFormat::Int16;
  std::vector<std::int16_t> int16;  // used when format is Int16
  std::vector<float> float32;       // used when format is Float32

  std::size_t SampleCount() const { return format == SampleFormat::Int16 ? int16.size() : float32.size(); }
  // Whole frames held (a trailing partial frame, which decoders never produce, is not counted).
  std::size_t FrameCount() const { return channels > 0 ? SampleCount() / static_cast<std::size_t>(channels) : 0; }
};

}  // namespace engine
