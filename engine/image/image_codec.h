#pragma once
// PNG and JPEG to and from engine::Bitmap (straight RGBA, row 0 = top), over SDL2_image.
// Every call reports failure by returning false with a readable message; malformed, empty or
// truncated input is never a crash. Calls may be made from any thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/image/image.h"

namespace engine {

// Pictures wider or taller than this, or with more pixels than kMaxImagePixels, are refused
// before any pixel memory is allocated, so a small hostile file cannot ask for gigabytes.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::size_t kMaxImagePixels = std::size_t{1} << 25;  // 128 MiB of RGBA

// Decodes a whole PNG or JPEG file held in memory into `out` (replacing its contents).
// The format is recognised from the bytes, not from a name. Grey, palette and RGB sources come
// out with alpha 255. Returns false, leaves `out` empty and writes a message to `error` (when
// given) for empty input, any other format, a picture over the size limits, or a damaged or
// truncated file (a JPEG must reach its end-of-image marker).
bool DecodeImage(std::span<const std::uint8_t> bytes, Bitmap& out, std::string* error = nullptr);

// Reads the file at `path` and decodes it as DecodeImage does. A missing or unreadable file is
// an error naming the path.
bool LoadImageFile(const std::filesystem::path& path, Bitmap& out, std::string* error = nullptr);

// Encodes `image` as an 8-bit RGBA PNG into `out` (replacing its contents). Decoding the result
// gives back the same bytes, alpha included. Returns false for an empty image or one whose
// pixel buffer does not hold width * height * 4 bytes.
bool EncodePng(const Bitmap& image, std::vector<std::uint8_t>& out);

// Writes `image` as a PNG file at `path`. The bytes go to a temporary file in the same folder
// which is flushed to disk and then renamed over `path`, so a crash leaves either the old file
// or the complete new one, never half a PNG. The folder must exist.
bool SavePng(const Bitmap& image, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
