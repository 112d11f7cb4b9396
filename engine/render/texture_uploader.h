#pragma once
// TextureUploader: the copies of Textures that one SDL_Renderer holds. A texture is uploaded
// the first time it is drawn and again whenever its version moves on (only the changed
// rectangle when the texture says which). The uploader owns those copies: destroying it
// destroys them and resets the textures' bookkeeping, and a Texture destroyed first releases
// its copy through TextureDestroyed(). Main thread only.

#include <cstddef>
#include <cstdint>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class TextureUploader {
 public:
  explicit TextureUploader(SDL_Renderer* renderer);
  ~TextureUploader();
  TextureUploader(const TextureUploader&) = delete;
  TextureUploader& operator=(const TextureUploader&) = delete;

  // The renderer's copy of the texture, created or brought up to date first. Null for an empty
  // texture or when the renderer refuses it (logged once per texture).
  SDL_Texture* Prepare(const Texture& texture);
  // Drops the copy of one texture (its pixels are uploaded again when next drawn).
  void Forget(const Texture& texture);
  // Drops the copies of every texture that holds all its pixels on the CPU anyway (those made
  // at run time: working copies, render textures, texts); each is uploaded again when next
  // drawn. Textures that let go of their CPU pixels keep theirs. Returns how many went.
  std::size_t ForgetCpuBacked();

  std::size_t textureCount() const { return textures_.size(); }
  // Bytes of pixels sent since the counter was last reset (for tests and benchmarks).
  std::uint64_t uploadedBytes = 0;

  // Called by ~Texture: releases the copy held by whichever live uploader made it.
  static void TextureDestroyed(Texture& texture);

 private:
  SDL_Renderer* renderer_;
  std::unordered_set<Texture*> textures_;
};

}  // namespace engine
