#pragma once
// Texture: a picture the drawing backend can use, with its pixels kept on the CPU so game code
// can read and write them (the colouring book's flood fill, thumbnails, screenshots). Pixels
// are straight RGBA bytes, row 0 at the top. Changes are uploaded once, lazily, before the
// texture is next drawn, so a change is visible in the same frame's drawing.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/image/image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  Texture(int width, int height);
  explicit Texture(Image pixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return pixels_.width; }
  int height() const { return pixels_.height; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  // Direct access to the pixels; call Apply() after writing through it.
  Image& pixels() { return pixels_; }
  const Image& pixels() const { return pixels_; }
  // A copy of one pixel / all pixels as colours (slow; for tests and small pictures).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Replaces all pixels (sizes must match) and marks the texture changed.
  bool SetPixels(std::span<const std::uint8_t> rgba);
  // Marks the CPU pixels as changed: uploaded before the next draw.
  void Apply() { ++version_; }
  std::uint64_t version() const { return version_; }

  // Backend bookkeeping: the uploaded copy and the version it holds.
  void* backendHandle = nullptr;
  std::uint64_t uploadedVersion = 0;
  void* backendOwner = nullptr;  // the renderer that made backendHandle

 private:
  Image pixels_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
