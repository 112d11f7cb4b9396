/*
 * Keeps a texture's CPU pixels, tracks what changed since the last upload, and lets the pixel
 * memory go when a source can fill it again. A released texture keeps its width and height, and
 * the next access to its pixels goes through EnsurePixels, which restores a buffer of that size.
 * Changes raise the version and widen the dirty area; the uploader compares the one and clears the
 * other.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/texture_uploader.h"

namespace engine {
namespace {
std::uint64_t gNextSerial = 1;
std::uint64_t gReleasedBytes = 0;
std::uint64_t gRemade = 0;
}  // namespace

std::uint64_t Texture::ReleasedBytesTotal() { return gReleasedBytes; }
std::uint64_t Texture::RemadeCount() { return gRemade; }

void Texture::ReleasePixels() {
  if (!source_ || released_ || pixels_.rgba.empty()) return;
  gReleasedBytes += pixels_.rgba.size();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(pixels_.rgba);
  released_ = true;
}

// Const because reading may trigger it. The version stays as it is, so remaking pixels does not by
// itself cause an upload.
void Texture::EnsurePixels() const {
  if (!released_) return;
  released_ = false;
  ++gRemade;
  Bitmap again;
  std::string error;
  const bool made = source_ && source_(again, error);
  if (made && again.width == pixels_.width && again.height == pixels_.height &&
      again.rgba.size() == static_cast<std::size_t>(again.width) * again.height * 4) {
    pixels_.rgba = std::move(again.rgba);
    return;
  }
  // Same size whatever happens, so every pixel address computed from width() stays valid.
  Log::Error("texture '", name, "': its pixels cannot be made again",
             made ? std::string(" (the picture changed size)") : ": " + error, "; they are transparent");
  pixels_.rgba.assign(static_cast<std::size_t>(pixels_.width) * pixels_.height * 4, 0);
}

Bitmap& Texture::pixels() {
  // Must come before the source is dropped, since released pixels can only be made again through
  // it.
  EnsurePixels();
  source_ = nullptr;
  return pixels_;
}

const Bitmap& Texture::pixels() const {
  EnsurePixels();
  return pixels_;
}

Texture::Texture(int width, int height) : pixels_(std::max(0, width), std::max(0, height)), serial_(gNextSerial++) {}

Texture::Texture(Bitmap pixels) : pixels_(std::move(pixels)), serial_(gNextSerial++) {
  // A picture whose buffer does not match its size would make every later access unsafe.
  if (pixels_.rgba.size() != static_cast<std::size_t>(std::max(0, pixels_.width)) * std::max(0, pixels_.height) * 4)
    pixels_ = Bitmap(std::max(0, pixels_.width), std::max(0, pixels_.height));
}

// Lets the uploader that owns the backend copy destroy it and forget its pointer to this texture.
Texture::~Texture() { TextureUploader::TextureDestroyed(*this); }

Color Texture::GetPixel(int x, int y) const {
  // Tested before pixels() is called, so a miss does not make released pixels again.
  if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return Color::clear();
  const std::uint8_t* p = pixels().Pixel(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return;
  std::uint8_t* p = pixels().Pixel(x, y);
  p[0] = Color::ToByte(c.r);
  p[1] = Color::ToByte(c.g);
  p[2] = Color::ToByte(c.b);
  p[3] = Color::ToByte(c.a);
  ApplyRegion(x, y, 1, 1);
}

bool Texture::SetPixels(std::span<const std::uint8_t> rgba) {
  if (rgba.size() != static_cast<std::size_t>(pixels_.width) * pixels_.height * 4) return false;
  if (released_) {
    // Every pixel is replaced: no need to make the old ones again first.
    pixels_.rgba.resize(rgba.size());
    released_ = false;
  }
  source_ = nullptr;
  if (!rgba.empty()) std::memcpy(pixels_.rgba.data(), rgba.data(), rgba.size());
  Apply();
  return true;
}

// On a texture 100 wide, x = -5 with width 10 is clipped to 0..5. Regions merge into one bounding
// box: 0..5 and 20..30 become 0..30. A region left empty by the clipping does not raise the
// version.
void Texture::ApplyRegion(int x, int y, int regionWidth, int regionHeight) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(pixels_.width, x + std::max(0, regionWidth));
  int y1 = std::min(pixels_.height, y + std::max(0, regionHeight));
  if (x0 >= x1 || y0 >= y1) return;
  ++version_;
  // The whole texture is already due for upload, so a rectangle would add nothing.
  if (dirtyAll_) return;
  if (dirtyX0_ >= dirtyX1_) {
    dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
  } else {
    dirtyX0_ = std::min(dirtyX0_, x0);
    dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyX1_ = std::max(dirtyX1_, x1);
    dirtyY1_ = std::max(dirtyY1_, y1);
  }
}

bool Texture::DirtyRegion(int& x0, int& y0, int& x1, int& y1) const {
  x0 = dirtyX0_, y0 = dirtyY0_, x1 = dirtyX1_, y1 = dirtyY1_;
  return dirtyX0_ < dirtyX1_ && dirtyY0_ < dirtyY1_;
}

void Texture::ClearDirty() {
  dirtyAll_ = false;
  dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
}

}  // namespace engine
