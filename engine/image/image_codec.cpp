/*
 * Converts PNG and JPEG bytes to RGBA bitmaps and bitmaps back to PNG, in memory or on disk.
 * Decoding first walks the raw file structure to find the format, the size and any truncation, and
 * only then lets SDL_image decode, after which the surface is converted to RGBA and copied row by
 * row. Encoding runs the other way through a custom SDL_RWops that writes into a vector, and
 * saving puts that vector in a temporary file that is renamed into place. The codec setup and the
 * temporary name counter are the state shared between calls.
 */
#include "engine/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {
namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// SDL_image initialises its codecs lazily behind an unguarded flag; doing it once up front keeps
// decoders on several threads from racing on it.
void InitCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

enum class Format { Png, Jpeg };

struct Probe {
  Format format = Format::Png;
  long width = 0;
  long height = 0;
};

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before its shift, so a top byte of 0x80 or more does not overflow a signed
// int. Bytes 00 00 01 2C give 300.
std::uint32_t ReadBe32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t ReadBe16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// Walks the chunk list up to IEND. libpng stops reading once it has the pixel rows, so a file cut
// after its image data would otherwise pass; a file that ends before IEND is reported as truncated.
bool ProbePng(std::span<const std::uint8_t> b, Probe& probe, std::string* error) {
  probe.format = Format::Png;
  // 29 bytes cover the signature (8), the first chunk's length and type (8) and the IHDR body
  // (13). The type therefore sits at offset 12, the width at 16 and the height at 20, and the
  // reads below stay in bounds.
  if (b.size() < 8 + 8 + 13 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    SetError(error, "damaged PNG: missing header chunk");
    return false;
  }
  probe.width = ReadBe32(b.data() + 16);
  probe.height = ReadBe32(b.data() + 20);
  // Starts at the first chunk, so IHDR is walked too: its length of 13 moves pos from 8 to 33.
  std::size_t pos = 8;
  while (true) {
    if (b.size() - pos < 12) break;  // length, type and CRC at least
    std::uint32_t length = ReadBe32(b.data() + pos);
    if (length > 0x7FFFFFFFu) {
      SetError(error, "damaged PNG: bad chunk length");
      return false;
    }
    if (std::memcmp(b.data() + pos + 4, "IEND", 4) == 0) return true;
    // Compared by subtraction, since adding length to pos could wrap where size_t is 32 bits wide.
    // The check above ensures that at least 12 bytes remain.
    if (b.size() - pos - 12 < length) break;
    pos += 12 + std::size_t{length};
  }
  SetError(error, "truncated PNG: the file ends before its last chunk");
  return false;
}

// 0xC4, 0xC8 and 0xCC lie in the frame header range but are the Huffman table, a reserved marker
// and the arithmetic coding table, so their bytes must not be read as a size.
bool IsJpegSof(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments and entropy-coded scans up to the end-of-image marker. libjpeg pads
// a cut-off scan with grey and reports success, so truncation has to be found here.
bool ProbeJpeg(std::span<const std::uint8_t> b, Probe& probe, std::string* error) {
  probe.format = Format::Jpeg;
  const std::size_t n = b.size();
  std::size_t pos = 2;  // after SOI
  bool haveFrame = false;
  while (pos < n) {
    if (b[pos] != 0xFF) {
      SetError(error, "damaged JPEG: expected a marker");
      return false;
    }
    while (pos < n && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= n) break;
    std::uint8_t marker = b[pos++];
    if (marker == 0xD9) {
      if (!haveFrame) {
        SetError(error, "damaged JPEG: no frame header");
        return false;
      }
      return true;
    }
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length field
    if (marker == 0x00 || marker == 0xD8) {
      SetError(error, "damaged JPEG: unexpected marker");
      return false;
    }
    if (n - pos < 2) break;
    // The length counts its own two bytes, so less than 2 is impossible and pos + length is where
    // the segment ends.
    std::size_t length = ReadBe16(b.data() + pos);
    if (length < 2) {
      SetError(error, "damaged JPEG: bad segment length");
      return false;
    }
    if (n - pos < length) break;
    if (IsJpegSof(marker)) {
      // Length (2), precision (1), height (2), width (2) and component count (1) make 8 bytes,
      // which puts the height at pos + 3 and the width at pos + 5.
      if (length < 8) {
        SetError(error, "damaged JPEG: short frame header");
        return false;
      }
      probe.height = ReadBe16(b.data() + pos + 3);
      probe.width = ReadBe16(b.data() + pos + 5);
      haveFrame = true;
    }
    pos += length;
    if (marker == 0xDA) {
      // Entropy-coded data runs to the next marker that is neither a stuffed 0xFF00 nor a restart.
      while (pos + 1 < n) {
        if (b[pos] == 0xFF) {
          std::uint8_t next = b[pos + 1];
          if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
            // A stuffed byte or restart marker is skipped as a pair, but after 0xFF 0xFF only one
            // byte is, because the second may begin a real marker: FF FF D9 steps once, then stops
            // at FF D9 for the outer loop to read.
            pos += (next == 0xFF) ? 1 : 2;
            continue;
          }
          break;
        }
        ++pos;
      }
      if (pos + 1 >= n) break;
    }
  }
  SetError(error, "truncated JPEG: the file ends before its end-of-image marker");
  return false;
}

bool ProbeImage(std::span<const std::uint8_t> b, Probe& probe, std::string* error) {
  if (b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0) {
    if (!ProbePng(b, probe, error)) return false;
  } else if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
    if (!ProbeJpeg(b, probe, error)) return false;
  } else {
    SetError(error, "not a PNG or JPEG image");
    return false;
  }
  if (probe.width <= 0 || probe.height <= 0) {
    SetError(error, "damaged image: zero width or height");
    return false;
  }
  // Sides are tested first, so the product is at most 2^28. 8192x4096 is exactly kMaxImagePixels
  // and passes; 8192x4097 is refused.
  if (probe.width > kMaxImageSide || probe.height > kMaxImageSide ||
      static_cast<std::size_t>(probe.width) * static_cast<std::size_t>(probe.height) > kMaxImagePixels) {
    SetError(error, "image too large: " + std::to_string(probe.width) + "x" + std::to_string(probe.height));
    return false;
  }
  return true;
}

std::string SdlError(const char* what) {
  const char* sdl = SDL_GetError();
  std::string message = what;
  if (sdl && *sdl) {
    message += ": ";
    message += sdl;
  }
  return message;
}

// An SDL_RWops that appends to a std::vector, so the PNG encoder can write to memory.
struct VectorSink {
  // Not owned; must outlive the SDL_RWops that points here.
  std::vector<std::uint8_t>* bytes;
  // May lie past the end after a seek; the next write fills the gap with zeros.
  std::size_t position;
};

VectorSink& SinkOf(SDL_RWops* rw) { return *static_cast<VectorSink*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).bytes->size()); }

Sint64 SDLCALL SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  VectorSink& s = SinkOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s.position);
  else if (whence == RW_SEEK_END) base = static_cast<Sint64>(s.bytes->size());
  else if (whence != RW_SEEK_SET) return -1;
  Sint64 target = base + offset;
  if (target < 0) return -1;
  s.position = static_cast<std::size_t>(target);
  return target;
}

size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  VectorSink& s = SinkOf(rw);
  std::size_t total = size * count;
  if (total == 0) return 0;
  // Grows only when the write passes the current end, so a write after seeking back overwrites
  // bytes in place.
  if (s.bytes->size() < s.position + total) s.bytes->resize(s.position + total);
  std::memcpy(s.bytes->data() + s.position, data, total);
  s.position += total;
  return count;
}

int SDLCALL SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, (std::filesystem::exists(path, ec) ? "not a regular file: " : "file not found: ") + path.string());
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path.string());
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) {
    SetError(error, "cannot read " + path.string());
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    SetError(error, "cannot read " + path.string());
    return false;
  }
  return true;
}

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, Bitmap& out, std::string* error) {
  // Releases the old pixels at once, so bytes must not point into out.
  out = Bitmap{};
  if (bytes.empty()) {
    SetError(error, "empty image data");
    return false;
  }
  // SDL_RWFromConstMem takes its length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    SetError(error, "image data too large");
    return false;
  }
  Probe probe;
  if (!ProbeImage(bytes, probe, error)) return false;

  InitCodecs();
  SDL_ClearError();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    SetError(error, SdlError("cannot read image data"));
    return false;
  }
  SDL_Surface* decoded = probe.format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // The loader leaves rw open, so it is closed here on success and failure alike.
  SDL_RWclose(rw);
  if (!decoded) {
    SetError(error, SdlError(probe.format == Format::Png ? "cannot decode PNG" : "cannot decode JPEG"));
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    SetError(error, SdlError("cannot convert image to RGBA"));
    return false;
  }
  // The copy below is sized from the decoded surface and not from the probe, so its sides are
  // checked again.
  if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > kMaxImageSide || rgba->h > kMaxImageSide) {
    SDL_FreeSurface(rgba);
    SetError(error, "decoded image has an unusable size");
    return false;
  }
  Bitmap image(rgba->w, rgba->h);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // pitch can exceed rowBytes, since SDL may pad rows, while Bitmap rows are packed; one copy of
    // the whole block would skew the picture.
    std::memcpy(image.rgba.data() + y * rowBytes, src + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  out = std::move(image);
  return true;
}

bool LoadImageFile(const std::filesystem::path& path, Bitmap& out, std::string* error) {
  out = Bitmap{};
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  std::string why;
  if (!DecodeImage(bytes, out, &why)) {
    SetError(error, path.string() + ": " + why);
    return false;
  }
  return true;
}

bool EncodePng(const Bitmap& image, std::vector<std::uint8_t>& out) {
  out.clear();
  // The surface made below reads straight from image.rgba, so the buffer must match width and
  // height exactly before SDL gets the pointer.
  if (image.Empty() || image.width > kMaxImageSide || image.height > kMaxImageSide ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return false;
  }
  InitCodecs();
  // SDL only reads through this pointer while saving; the const_cast never leads to a write.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                            image.width, image.height, 32, image.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    return false;
  }
  VectorSink sink{&out, 0};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->hidden.unknown.data1 = &sink;
  // The final 1 makes SDL close rw through SinkClose, so rw must not be freed again here. sink is
  // a local and is used until this call returns.
  int result = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (result != 0 || out.empty()) {
    out.clear();
    return false;
  }
  return true;
}

bool SavePng(const Bitmap& image, const std::filesystem::path& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!EncodePng(image, bytes)) {
    SetError(error, "cannot encode PNG for " + path.string());
    return false;
  }
  // A name unique within this process and across processes, in the destination folder so the
  // rename stays on one file system and is atomic.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  // For photo.png in process 42 the first name is photo.png.tmp-42-0.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));

  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    SetError(error, "cannot create " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  // The later calls stand left of && ok, so they run even after a failure and the file is closed
  // in every case. The order matters: fflush hands the buffer to the kernel before fsync forces it
  // to disk, and both precede the rename.
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  std::error_code ec;
  if (!ok) {
    std::filesystem::remove(temp, ec);
    SetError(error, "cannot write " + temp.string());
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Copied first because remove overwrites ec.
    std::string why = ec.message();
    std::filesystem::remove(temp, ec);
    SetError(error, "cannot replace " + path.string() + ": " + why);
    return false;
  }
  return true;
}

}  // namespace engine
