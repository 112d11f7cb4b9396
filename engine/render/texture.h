#pragma once
// Texture: a picture the drawing backend can use, with its pixels kept on the CPU so game code
// can read and write them (the colouring book's flood fill, thumbnails, screenshots). Pixels
// are straight RGBA bytes, row 0 at the top. Changes are uploaded once, lazily, before the
// texture is next drawn, so a change is visible in the same frame's drawing.
//
// A texture that can make its pixels again (one read from a picture file: it has a pixel
// source) lets go of its CPU copy once the backend holds all of it, and makes it afresh the
// first time code asks for the pixels (or the backend needs them again). Asking for writable
// pixels (non-const pixels(), SetPixel, SetPixels) drops the source: from then on the CPU copy
// is the only true one and is kept.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/math/math.h"
#include "engine/image/image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  Texture(int width, int height);
  explicit Texture(Bitmap pixels);
  virtual ~Texture();  // virtual: RenderTexture is a Texture
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return pixels_.width; }
  int height() const { return pixels_.height; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  // Direct access to the pixels; call Apply() after writing through it. Both make released
  // pixels again first; the writable one also drops the pixel source (see above). A reference
  // is good until the texture is next drawn.
  Bitmap& pixels();
  const Bitmap& pixels() const;
  // A copy of one pixel / all pixels as colours (slow; for tests and small pictures).
  // x, y: pixels from the top-left corner. GetPixel outside the texture is Color::clear();
  // SetPixel outside it does nothing, inside it marks that pixel changed (no Apply needed).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Replaces all pixels (sizes must match: width * height * 4 bytes of straight RGBA) and marks
  // the texture changed. Returns false, changing nothing, when the size differs.
  bool SetPixels(std::span<const std::uint8_t> rgba);
  // Marks the CPU pixels as changed: uploaded before the next draw.
  void Apply() {
    ++version_;
    dirtyAll_ = true;
  }
  // Marks only a rectangle of pixels as changed (x, y: top-left corner, row 0 at the top; the
  // rectangle is clipped to the texture). Later uploads send only the union of such rectangles,
  // which keeps a large canvas cheap when a brush touches a small part of it.
  void ApplyRegion(int x, int y, int regionWidth, int regionHeight);
  std::uint64_t version() const { return version_; }
  // A number no other texture of this run has (caches key on it rather than on addresses).
  std::uint64_t serial() const { return serial_; }

  // Makes the pixels again, exactly as first made, into `out` (of this texture's size); false
  // with `error` when it cannot (the file went away).
  using PixelSource = std::function<bool(Bitmap& out, std::string& error)>;
  void SetPixelSource(PixelSource source) { source_ = std::move(source); }
  bool hasPixelSource() const { return static_cast<bool>(source_); }
  const PixelSource& pixelSource() const { return source_; }
  // True while the CPU copy is held (always, for a texture without a pixel source).
  bool pixelsResident() const { return !released_; }
  // Called by the backend once it holds every pixel: frees the CPU copy of a texture with a
  // pixel source; does nothing otherwise.
  void ReleasePixels();
  // Counters over the run, for tests and measurements: CPU pixel bytes let go, and how many
  // times released pixels were made again.
  static std::uint64_t ReleasedBytesTotal();
  static std::uint64_t RemadeCount();

  // Backend bookkeeping: the uploaded copy and the version it holds.
  void* backendHandle = nullptr;
  std::uint64_t uploadedVersion = 0;
  void* backendOwner = nullptr;  // the renderer that made backendHandle
  // The part changed since the last upload: everything, or the rectangle [x0, x1) x [y0, y1)
  // (empty when x0 >= x1). The backend calls ClearDirty() after uploading.
  bool dirtyAll() const { return dirtyAll_; }
  bool DirtyRegion(int& x0, int& y0, int& x1, int& y1) const;
  void ClearDirty();

 private:
  void EnsurePixels() const;

  mutable Bitmap pixels_;  // rgba is empty while released; width and height stay
  PixelSource source_;
  mutable bool released_ = false;
  std::uint64_t version_ = 1;
  std::uint64_t serial_;
  bool dirtyAll_ = true;
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

}  // namespace engine
