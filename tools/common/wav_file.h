#pragma once
// RIFF/WAVE files with 16-bit PCM samples, the only format the content tools write.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/common/pcm.h"

namespace sound {

// Writes pcm as 16-bit PCM at its own rate and channel count. Samples are clamped to -1..1 and
// rounded to the nearest step (no dither, so a render is byte-for-byte reproducible). Parent
// folders are created. The file appears whole or not at all: it is written under a temporary
// name beside the target and renamed. Returns false and fills *error on failure.
bool WriteWav(const std::filesystem::path& path, const Pcm& pcm, std::string* error);

// Reads a 16-bit PCM WAVE file back into floats (full scale = 32768). Returns nothing for a file
// that is missing, truncated or in another encoding; *error then says why.
std::optional<Pcm> ReadWav(const std::filesystem::path& path, std::string* error);

}  // namespace sound
