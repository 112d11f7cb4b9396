#pragma once
// Ogg Vorbis files to PcmData, over libvorbisfile, entirely from memory.
// Calls may be made from any thread.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/pcm_data.h"

namespace engine {

// True when the bytes begin like an Ogg stream ("OggS").
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

// Decodes a whole Ogg Vorbis file held in memory into `out` (replacing it) as Int16 samples.
// Returns false with a readable message in `error` for input that is not Ogg Vorbis, a stream
// of more than two channels, or a sound over kMaxAudioSamples. Damage after the headers ends
// the sound early and is reported in `warning`; that is success. Chained streams continue as
// long as their channel count and rate match the first one.
bool DecodeOggVorbis(std::span<const std::uint8_t> bytes, PcmData& out, std::string* error = nullptr,
                     std::string* warning = nullptr);

}  // namespace engine
