#include "engine/render/texture_uploader.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "engine/log/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::vector<TextureUploader*>& LiveUploaders() {
  static std::vector<TextureUploader*> live;
  return live;
}

// Marks the texture as having no copy anywhere.
void ResetBookkeeping(Texture& t) {
  t.backendHandle = nullptr;
  t.backendOwner = nullptr;
  t.uploadedVersion = 0;
}

}  // namespace

TextureUploader::TextureUploader(SDL_Renderer* renderer) : renderer_(renderer) { LiveUploaders().push_back(this); }

TextureUploader::~TextureUploader() {
  auto& live = LiveUploaders();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (Texture* t : textures_) {
    if (t->backendHandle) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backendHandle));
    ResetBookkeeping(*t);
    t->Apply();  // the next renderer needs every pixel
  }
  textures_.clear();
}

void TextureUploader::TextureDestroyed(Texture& texture) {
  if (!texture.backendOwner) return;
  for (TextureUploader* u : LiveUploaders())
    if (u == texture.backendOwner) {
      u->Forget(texture);
      return;
    }
}

void TextureUploader::Forget(const Texture& texture) {
  // The bookkeeping fields belong to the backend; the pixels are never touched here.
  Texture& t = const_cast<Texture&>(texture);
  if (t.backendOwner != this) return;
  if (t.backendHandle) SDL_DestroyTexture(static_cast<SDL_Texture*>(t.backendHandle));
  textures_.erase(&t);
  ResetBookkeeping(t);
  t.Apply();
}

std::size_t TextureUploader::ForgetCpuBacked() {
  std::size_t n = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    Texture& t = **it;
    if (!t.pixelsResident() || t.hasPixelSource()) {
      ++it;
      continue;
    }
    if (t.backendHandle) SDL_DestroyTexture(static_cast<SDL_Texture*>(t.backendHandle));
    it = textures_.erase(it);
    ResetBookkeeping(t);
    t.Apply();
    ++n;
  }
  return n;
}

SDL_Texture* TextureUploader::Prepare(const Texture& texture) {
  Texture& t = const_cast<Texture&>(texture);  // backend bookkeeping only, see Forget
  if (t.width() <= 0 || t.height() <= 0) return nullptr;
  if (t.backendOwner && t.backendOwner != this) {
    // Made by another renderer (e.g. before a window was attached): start again here.
    for (TextureUploader* u : LiveUploaders())
      if (u == t.backendOwner) u->Forget(t);
    ResetBookkeeping(t);
  }
  auto* sdl = static_cast<SDL_Texture*>(t.backendHandle);
  if (sdl) {
    int w = 0, h = 0;
    SDL_QueryTexture(sdl, nullptr, nullptr, &w, &h);
    if (w != t.width() || h != t.height()) {
      SDL_DestroyTexture(sdl);
      sdl = nullptr;
      t.backendHandle = nullptr;
      t.Apply();
    }
  }
  if (!sdl) {
    if (t.backendOwner == this && t.uploadedVersion == t.version()) return nullptr;  // refused before
    sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    t.backendOwner = this;
    textures_.insert(&t);
    if (!sdl) {
      Log::Error("texture '", t.name, "' (", t.width(), "x", t.height(), ") cannot be uploaded: ", SDL_GetError());
      t.uploadedVersion = t.version();
      return nullptr;
    }
    t.backendHandle = sdl;
    t.Apply();
  }
  if (t.uploadedVersion != t.version()) {
    const int pitch = t.width() * 4;
    int x0, y0, x1, y1;
    // Read through the const view: reading must not make the pixels the only true copy.
    const Bitmap& pixels = texture.pixels();
    if (!t.dirtyAll() && t.DirtyRegion(x0, y0, x1, y1)) {
      SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
      SDL_UpdateTexture(sdl, &r, pixels.Pixel(x0, y0), pitch);
      uploadedBytes += static_cast<std::uint64_t>(r.w) * r.h * 4;
    } else {
      SDL_UpdateTexture(sdl, nullptr, pixels.rgba.data(), pitch);
      uploadedBytes += static_cast<std::uint64_t>(t.width()) * t.height() * 4;
    }
    t.uploadedVersion = t.version();
    t.ClearDirty();
    // The renderer now holds every pixel; a texture that can make them again lets go of its own.
    t.ReleasePixels();
  }
  return sdl;
}

}  // namespace engine
