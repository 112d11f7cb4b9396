/*
 * Turns picture files into textures and sprites, and hooks these loaders into Assets during static
 * initialisation. A load first reads the optional sidecar, then decodes the picture or rasterises
 * the SVG, then wraps the bitmap in a Texture. The sprite path scales pixels, pixelsPerUnit and
 * border by one factor so that world sizes hold, while the texture path keeps an SVG at scale 1.
 * The texture also receives a closure that repeats its read with the same parameters.
 */
#include "engine/render/sprite_assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/image/image_codec.h"
#include "engine/image/svg_rasterizer.h"
#include "engine/log/log.h"
#include "engine/render/content_scale.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Sidecars are a few lines; anything bigger is not one of ours.
constexpr std::uintmax_t kMaxSidecarBytes = 64 * 1024;
constexpr std::uintmax_t kMaxSvgBytes = 32 * 1024 * 1024;

bool IsSvg(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

// Asks for the size before opening, so a file over the limit is refused without reading its
// contents; a file of exactly `limit` bytes passes.
bool ReadFileBytes(const std::filesystem::path& file, std::uintmax_t limit, std::vector<std::uint8_t>& out,
                   std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string() + ": " + ec.message();
    return false;
  }
  if (size > limit) {
    error = file.string() + " is too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// A missing key is a success that leaves `out` alone, so the caller's default stands; only a value
// of another type fails.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) {
    error = std::string("'") + key + "' must be a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

// Rasterises an SVG document at `scale` times its own size.
bool RasterSvg(const std::filesystem::path& file, float scale, bool antialias, Bitmap& image, double& ownW,
               double& ownH, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(file, kMaxSvgBytes, bytes, error)) return false;
  if (!SvgIntrinsicSize(bytes, ownW, ownH) || ownW <= 0 || ownH <= 0) {
    error = file.string() + " states no size (width/height or viewBox)";
    return false;
  }
  // Rounds to the nearest pixel and keeps at least one: 10.5 at scale 2 gives 21, and 0.3 at scale
  // 1 gives 1 instead of an empty bitmap.
  int w = std::max(1, static_cast<int>(std::lround(ownW * scale)));
  int h = std::max(1, static_cast<int>(std::lround(ownH * scale)));
  SvgRasterOptions options;
  options.antialias = antialias;
  std::string rasterError;
  if (!RasterizeSvgFile(file, w, h, options, image, &rasterError)) {
    error = file.string() + ": " + rasterError;
    return false;
  }
  return true;
}

// Reads the picture again the way it was first read (an SVG at the same scale), so a texture
// can let go of its CPU pixels once uploaded.
Texture::PixelSource PixelSourceFor(const std::filesystem::path& file, bool svg, float scale, bool antialias) {
  // Everything is captured by value because the texture keeps this function and calls it long
  // after the loader has returned.
  return [file, svg, scale, antialias](Bitmap& out, std::string& error) {
    if (svg) {
      double ownW = 0, ownH = 0;
      return RasterSvg(file, scale, antialias, out, ownW, ownH, error);
    }
    return LoadImageFile(file, out, &error);
  };
}

}  // namespace

// The sidecar's name comes from replacing the extension, so "a.svg" and "a.png" in one folder
// share "a.sprite.json". Keys that are not looked up here are ignored. The pivot is not held to
// 0..1, so it may lie outside the picture.
bool ReadSpriteImportSettings(const std::filesystem::path& picture, SpriteImportSettings& out, std::string& error) {
  out = {};
  std::filesystem::path sidecar = picture;
  sidecar.replace_extension(".sprite.json");
  std::error_code ec;
  // With an error_code this returns false instead of throwing, so a path that cannot be examined
  // counts as having no sidecar.
  if (!std::filesystem::is_regular_file(sidecar, ec)) return true;
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(sidecar, kMaxSidecarBytes, bytes, error)) return false;
  // The last argument turns exceptions off: malformed text yields a discarded value, which is
  // tested below.
  nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  // Puts the defaults back, so a sidecar that fails at a late key does not leave its earlier keys
  // half applied.
  auto fail = [&](const std::string& why) {
    error = sidecar.string() + ": " + why;
    out = {};
    return false;
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  std::string why;
  if (auto it = j.find("pivot"); it != j.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      return fail("'pivot' must be [x, y]");
    out.pivotX = (*it)[0].get<float>();
    out.pivotY = (*it)[1].get<float>();
  }
  if (!ReadNumber(j, "pixelsPerUnit", out.pixelsPerUnit, why)) return fail(why);
  if (!ReadNumber(j, "rasterScale", out.rasterScale, why)) return fail(why);
  // The comparison is negated so that NaN, for which every comparison is false, is rejected along
  // with negative numbers.
  if (!(out.rasterScale >= 0) || !std::isfinite(out.rasterScale) || out.rasterScale > 16)
    return fail("'rasterScale' must be 0 (follow the screen) or a scale up to 16");
  if (!(out.pixelsPerUnit > 0) || !std::isfinite(out.pixelsPerUnit)) return fail("'pixelsPerUnit' must be positive");
  if (auto it = j.find("border"); it != j.end()) {
    if (!it->is_array() || it->size() != 4) return fail("'border' must be [left, bottom, right, top]");
    // The order of these pointers is the order of the JSON array: left, bottom, right, top.
    float* dst[4] = {&out.borderLeft, &out.borderBottom, &out.borderRight, &out.borderTop};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!(*it)[i].is_number() || (*it)[i].get<float>() < 0) return fail("'border' values must be numbers >= 0");
      *dst[i] = (*it)[i].get<float>();
    }
  }
  if (auto it = j.find("antialias"); it != j.end()) {
    if (!it->is_boolean()) return fail("'antialias' must be true or false");
    out.antialias = it->get<bool>();
  }
  if (auto it = j.find("filterMode"); it != j.end()) {
    if (!it->is_string() || (*it != "Point" && *it != "Bilinear")) return fail("'filterMode' must be \"Point\" or \"Bilinear\"");
    out.pointFilter = *it == "Point";
  }
  return true;
}

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, float contentScale, std::string& error) {
  SpriteImportSettings settings;
  std::string sidecarError;
  if (!ReadSpriteImportSettings(file, settings, sidecarError)) Log::Warning(sidecarError, " (using defaults)");
  Bitmap image;
  float scale = 1.0f;
  Vector2 authored;
  if (IsSvg(file)) {
    // The sidecar's fixed scale wins, then the caller's content scale; 1 is the fallback when
    // neither is positive.
    scale = settings.rasterScale > 0 ? settings.rasterScale : contentScale > 0 ? contentScale : 1.0f;
    double ownW = 0, ownH = 0;
    if (!RasterSvg(file, scale, settings.antialias, image, ownW, ownH, error)) return nullptr;
    authored = {static_cast<float>(ownW), static_cast<float>(ownH)};
  } else {
    std::string decodeError;
    if (!LoadImageFile(file, image, &decodeError)) {
      error = decodeError;
      return nullptr;
    }
    // Has to be read before the bitmap is moved into the texture below.
    authored = {static_cast<float>(image.width), static_cast<float>(image.height)};
  }
  auto texture = std::make_shared<Texture>(std::move(image));
  texture->name = file.stem().string();
  texture->filterMode = settings.pointFilter ? FilterMode::Point : FilterMode::Bilinear;
  // The source must use the scale of this first raster: Texture compares the sizes and falls back
  // to transparent pixels when they differ.
  texture->SetPixelSource(PixelSourceFor(file, IsSvg(file), scale, settings.antialias));
  // An SVG 200 wide at scale 2 has 400 pixels and 100 * 2 = 200 pixels per unit, so it stays 2
  // units wide, apart from rounding to whole pixels. For other pictures scale is still 1.
  auto sprite = Sprite::Create(texture, {settings.pivotX, settings.pivotY}, settings.pixelsPerUnit * scale);
  if (!sprite) {
    error = "cannot make a sprite of " + file.string();
    return nullptr;
  }
  sprite->authoredSize = authored;
  // The sidecar gives authored pixels while Sprite::Border counts raster pixels: a border of 8 at
  // scale 2 becomes 16.
  sprite->border = {settings.borderLeft * scale, settings.borderBottom * scale, settings.borderRight * scale,
                    settings.borderTop * scale};
  return sprite;
}

// Takes only antialias and filterMode from the sidecar; rasterScale, pivot, border and
// pixelsPerUnit have no effect on a plain texture.
std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file, std::string& error) {
  SpriteImportSettings settings;
  std::string sidecarError;
  if (!ReadSpriteImportSettings(file, settings, sidecarError)) Log::Warning(sidecarError, " (using defaults)");
  Bitmap image;
  if (IsSvg(file)) {
    double ownW = 0, ownH = 0;
    if (!RasterSvg(file, 1.0f, settings.antialias, image, ownW, ownH, error)) return nullptr;
  } else {
    std::string decodeError;
    if (!LoadImageFile(file, image, &decodeError)) {
      error = decodeError;
      return nullptr;
    }
  }
  auto texture = std::make_shared<Texture>(std::move(image));
  texture->name = file.stem().string();
  texture->filterMode = settings.pointFilter ? FilterMode::Point : FilterMode::Bilinear;
  texture->SetPixelSource(PixelSourceFor(file, IsSvg(file), 1.0f, settings.antialias));
  return texture;
}

namespace {

// Registered when the library loads, before any engine exists.
const bool kRegistered = [] {
  Assets::RegisterLoader<Sprite>({".svg", ".png"}, [](const std::filesystem::path& file, const std::string& contentPath,
                                                      std::string& error) {
    auto sprite = LoadSpriteFile(file, CurrentContentScale(), error);
    // Replaces the file's stem with the last part of the path that was asked for:
    // "picture/Select1" gives "Select1". The sprite's texture keeps the stem as its name.
    if (sprite) sprite->name = std::filesystem::path(contentPath).filename().string();
    return sprite;
  });
  Assets::RegisterLoader<Texture>({".png", ".svg"}, [](const std::filesystem::path& file, const std::string& contentPath,
                                                       std::string& error) {
    auto texture = LoadTextureFile(file, error);
    if (texture) texture->name = std::filesystem::path(contentPath).filename().string();
    return texture;
  });
  return true;
}();

}  // namespace
}  // namespace engine
