/*
 * Turns an Ogg Vorbis file held in memory into interleaved 16-bit samples. libvorbisfile pulls its
 * input through callbacks that share one MemoryFile cursor, so it sees the bytes as a seekable
 * file. DecodeOggVorbis opens that stream, checks channels and rate, then appends decoded chunks
 * until the end, damage or a change of format. A stream that cannot be opened fails the call,
 * while damage met during decoding keeps the samples so far and sets only the warning.
 */
#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Borrows the caller's bytes. pos never passes bytes.size(), which lets ReadMemory subtract the
// two without wrapping.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

std::size_t ReadMemory(void* dst, std::size_t size, std::size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  // Only whole items are copied and counted, as fread reports them: with 10 bytes left and size 4,
  // two items move the cursor by 8.
  const std::size_t items = std::min(count, (file->bytes.size() - file->pos) / size);
  std::memcpy(dst, file->bytes.data() + file->pos, items * size);
  file->pos += items * size;
  return items;
}

// A target equal to the size is allowed, because seeking to the end is a normal way to learn the
// length. A refused seek leaves pos as it was.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(source);
  ogg_int64_t origin = 0;
  if (whence == SEEK_CUR) origin = static_cast<ogg_int64_t>(file->pos);
  else if (whence == SEEK_END) origin = static_cast<ogg_int64_t>(file->bytes.size());
  else if (whence != SEEK_SET) return -1;
  const ogg_int64_t target = origin + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes.size())) return -1;
  file->pos = static_cast<std::size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

const char* OpenErrorText(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "the Ogg stream holds no Vorbis audio";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "damaged Vorbis header";
    case OV_EREAD: return "read error";
    default: return "not a valid Ogg Vorbis file";
  }
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool DecodeOggVorbis(std::span<const std::uint8_t> bytes, PcmData& out, std::string* error, std::string* warning) {
  out = PcmData{};
  if (!LooksLikeOgg(bytes)) return Fail(error, "not an Ogg file");
  MemoryFile file{bytes, 0};
  OggVorbis_File vf;
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  const int opened = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks);
  if (opened != 0) return Fail(error, OpenErrorText(opened));

  // Clears the decoder on every return below. The close callback is null, so this leaves the
  // caller's bytes alone.
  struct Closer {
    OggVorbis_File* vf;
    ~Closer() { ov_clear(vf); }
  } closer{&vf};

  const vorbis_info* info = ov_info(&vf, -1);
  if (!info) return Fail(error, "damaged Vorbis header");
  if (info->channels != 1 && info->channels != 2)
    return Fail(error, "only mono and stereo Ogg files are supported (this one has " +
                           std::to_string(info->channels) + " channels)");
  if (info->rate <= 0 || info->rate > 768000) return Fail(error, "invalid sample rate " + std::to_string(info->rate));
  out.channels = info->channels;
  out.frequency = static_cast<int>(info->rate);
  out.format = SampleFormat::Int16;

  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  // Zero or a negative error code gives no length to go by; the limit then rests on the check
  // inside the loop.
  if (total > 0) {
    const auto samples = static_cast<std::size_t>(total) * static_cast<std::size_t>(out.channels);
    if (samples > kMaxAudioSamples) return Fail(error, "the sound is too long (" + std::to_string(samples) + " samples)");
    out.int16.reserve(samples);
  }

  char chunk[8192];
  int current = 0;
  for (;;) {
    const long got = ov_read(&vf, chunk, sizeof chunk, /*bigendianp=*/std::endian::native == std::endian::big ? 1 : 0, /*word=*/2, /*sgned=*/1, &current);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the page sequence: the decoder resynchronises
    if (got < 0) {
      if (warning) *warning = "the Vorbis data is damaged; decoded up to the damage";
      break;
    }
    const vorbis_info* now = ov_info(&vf, current);
    // Tested before the chunk is appended: ov_read has already set current to the link these
    // samples came from.
    if (!now || now->channels != out.channels || now->rate != info->rate) {
      if (warning) *warning = "a chained stream changes channels or rate; decoded the first part only";
      break;
    }
    // got counts bytes over all channels: 4096 bytes are 2048 samples, or 1024 stereo frames.
    const std::size_t samples = static_cast<std::size_t>(got) / 2;
    if (out.int16.size() + samples > kMaxAudioSamples) return Fail(error, "the sound is too long");
    const std::size_t at = out.int16.size();
    out.int16.resize(at + samples);
    std::memcpy(out.int16.data() + at, chunk, samples * 2);
  }
  // ov_read hands out whole frames, but keep the invariant explicit for damaged streams.
  out.int16.resize(out.int16.size() - out.int16.size() % static_cast<std::size_t>(out.channels));
  return true;
}

}  // namespace engine
