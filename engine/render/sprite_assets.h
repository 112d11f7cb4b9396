#pragma once
// Loading pictures from content files. Registered with Assets at start-up, so scene fields of
// type Sprite or Texture and Assets::Load<Sprite>("picture/Select1") just work:
//   Sprite  from ".svg" or ".png"
//   Texture from ".png" or ".svg"
// An SVG sprite is rasterised at the content scale (content_scale.h) of the surface when it is
// first loaded: its rect and pixelsPerUnit are multiplied by the same scale, so its size in the
// world (and on a canvas) is the authored one: the SVG's own width and height in pixels divided
// by pixelsPerUnit. An SVG texture is rasterised at its own size (one texture pixel per authored
// pixel), so pixel coordinates computed from the picture hold.
//
// A picture may have a sidecar "<name>.sprite.json" beside it:
//   {"pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [left, bottom, right, top],
//    "antialias": true, "filterMode": "Bilinear" | "Point"}
// every key optional; border is in authored pixels. A damaged sidecar is logged and ignored.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Sprite;
class Texture;

// What a sidecar says (defaults when there is none).
struct SpriteImportSettings {
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100.0f;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool antialias = true;
  bool pointFilter = false;
  // An SVG's raster scale: 0 follows the screen (the content scale); a positive value fixes it,
  // so the pixels are the same on every screen (the colouring book's drawings, whose stored
  // fills are seeds in their pixels).
  float rasterScale = 0;
};

// Reads the sidecar of `picture` (the same path with ".sprite.json"); defaults when it is
// missing. Returns false (with `error`) only for a sidecar that exists but cannot be used.
bool ReadSpriteImportSettings(const std::filesystem::path& picture, SpriteImportSettings& out, std::string& error);

// Loads a sprite from an .svg or .png file, rasterising an SVG at `contentScale` (or at its
// sidecar's rasterScale).
// Null with `error` set when the file cannot be read or is not a usable picture.
std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, float contentScale, std::string& error);
// Loads a texture from a .png or .svg file (an SVG at its own size).
std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
