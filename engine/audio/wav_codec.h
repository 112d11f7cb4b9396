#pragma once
// RIFF/WAVE files to and from PcmData.
// Decoding reads integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits, mono or
// stereo, in plain or WAVE_FORMAT_EXTENSIBLE headers. Chunks other than "fmt " and "data" (LIST,
// fact, cue, bext, ...) are skipped wherever they stand; odd chunk sizes are padded as RIFF
// requires. Damaged, truncated or hostile input is never a crash: every bound is checked.
// Calls may be made from any thread.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm_data.h"

namespace engine {

// Decodes a whole WAV file held in memory into `out` (replacing it). 8- and 16-bit integer data
// comes out as Int16; 24- and 32-bit integer and float data as Float32 (non-finite floats become
// 0). Returns false with a readable message in `error` for anything that is not a mono or
// stereo WAV of those encodings, a missing "fmt " or "data" chunk, or a sound over
// kMaxAudioSamples. A "data" chunk that claims more bytes than the file holds is decoded as far
// as it goes and reported in `warning` (writers that crash leave such files); that is success.
bool DecodeWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string* error = nullptr,
               std::string* warning = nullptr);

enum class WavEncoding { Pcm16, Float32 };

// Encodes interleaved float samples (nominal range -1..1) as a canonical WAV file into `out`.
// Pcm16 clamps to -1..1 and rounds to the nearest step; Float32 stores the values as they are.
// Returns false when `channels` is not 1 or 2, `frequency` is not positive, the sample count is
// not a whole number of frames, or the data would not fit a RIFF file (4 GiB).
bool EncodeWav(std::span<const float> interleaved, int channels, int frequency, WavEncoding encoding,
               std::vector<std::uint8_t>& out);

}  // namespace engine
