/*
 * Converts between float samples and 16-bit PCM RIFF/WAVE bytes. WriteWav assembles the entire
 * file in memory with the Put helpers before it touches the disk; ReadWav loads the entire file,
 * then walks its chunks with the matching Get helpers. Both directions spell out little-endian
 * order with shifts, so the host's byte order does not matter.
 */
#include "tools/common/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace sound {
namespace {

// Low byte first: 0x1234 goes out as 34 12.
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Copies exactly four characters and no terminator, so tag must hold at least four.
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Each byte is widened before its shift, since a promoted int could not hold a top byte of 0x80 or
// more shifted by 24.
std::uint32_t GetU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t GetU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Pcm& pcm, std::string* error) {
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0) {
    SetError(error, "unsupported layout for " + path.string());
    return false;
  }
  const std::size_t dataBytes = pcm.samples.size() * 2;
  // The size fields are 32 bits wide, and the RIFF size is 36 more than the data; this limit
  // leaves room for that.
  if (dataBytes > 0xffffff00u) {
    SetError(error, "too long for a WAVE file: " + path.string());
    return false;
  }
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
  PutU32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, static_cast<std::uint16_t>(pcm.channels));
  PutU32(bytes, static_cast<std::uint32_t>(pcm.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  PutU32(bytes, static_cast<std::uint32_t>(pcm.sampleRate * pcm.channels * 2));
  PutU16(bytes, static_cast<std::uint16_t>(pcm.channels * 2));
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, static_cast<std::uint32_t>(dataBytes));
  for (float s : pcm.samples) {
    // Non-finite values become silence first, because NaN would pass through clamp and has no
    // defined rounding.
    const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    const long v = std::lround(clamped * 32767.0f);
    PutU16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }

  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    SetError(error, "cannot create folder " + path.parent_path().string() + ": " + ec.message());
    return false;
  }
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out so that a failed write shows in the check below; the enclosing
    // scope then closes the file before the rename.
    out.flush();
    if (!out) {
      SetError(error, "cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    SetError(error, "cannot rename " + temp.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<Pcm> ReadWav(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path.string());
    return std::nullopt;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    SetError(error, "not a WAVE file: " + path.string());
    return std::nullopt;
  }
  Pcm pcm;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    const std::uint32_t size = GetU32(chunk + 4);
    const std::size_t body = pos + 8;
    // Subtracting cannot wrap, as the loop condition keeps body within the file.
    if (size > bytes.size() - body) {
      SetError(error, "truncated chunk in " + path.string());
      return std::nullopt;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The size test comes first, so the reads up to offset 15 stay inside the chunk.
      if (size < 16 || GetU16(bytes.data() + body) != 1 || GetU16(bytes.data() + body + 14) != 16) {
        SetError(error, "not 16-bit PCM: " + path.string());
        return std::nullopt;
      }
      pcm.channels = GetU16(bytes.data() + body + 2);
      pcm.sampleRate = static_cast<int>(GetU32(bytes.data() + body + 4));
      haveFormat = pcm.channels > 0;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        SetError(error, "data before format in " + path.string());
        return std::nullopt;
      }
      pcm.samples.resize(size / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        // The signed cast restores negatives: 0xffff becomes -1.
        const auto v = static_cast<std::int16_t>(GetU16(bytes.data() + body + 2 * i));
        pcm.samples[i] = static_cast<float>(v) / 32768.0f;
      }
      return pcm;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: body 20 with size 5
    // leads to 26. Unrecognised chunks are skipped this way too.
    pos = body + size + (size & 1u);
  }
  SetError(error, "no data chunk in " + path.string());
  return std::nullopt;
}

}  // namespace sound
