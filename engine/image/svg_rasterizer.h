#pragma once
// Vector pictures to pixels: an SVG document is drawn with librsvg into a cairo surface and
// handed back as a straight-alpha engine::Bitmap. Content pictures are rasterised at the size
// they are shown at, so the caller always names the output size in pixels.
//
// Safe with untrusted bytes: a malformed document returns false with a message and never
// aborts. Documents read from memory cannot reference other files; a document read from a file
// may reference images beside it or below its folder only (librsvg's own rule).
// Calls on different threads do not interfere: each has its own document and surface.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/image/image.h"

namespace engine {

struct SvgRasterOptions {
  // false draws every shape without antialiasing (shape-rendering: crispEdges on every element
  // and CAIRO_ANTIALIAS_NONE on the context): each output pixel is then exactly one of the
  // document's flat colours, which line drawings for flood filling need (no grey fringe).
  // Gradients and group opacity still blend; only edge coverage is affected.
  bool antialias = true;
  // false stretches the document to fill width x height exactly. true scales it uniformly to
  // the largest size that fits and centres it; the uncovered bands stay transparent.
  bool keepAspect = false;
};

// Largest accepted output: each side at most this many pixels, and at most kSvgMaxPixels in all
// (a 64-megapixel picture is 256 MiB of RGBA).
inline constexpr int kSvgMaxSide = 16384;
inline constexpr std::int64_t kSvgMaxPixels = std::int64_t{1} << 26;

// Draws the whole document into out, which becomes width x height pixels of straight RGBA
// (pixels with alpha 0 are 0,0,0,0). Returns false, leaves out empty and puts a message into
// *error (when given) if the bytes are not a usable SVG document or the size is not within
// 1..kSvgMaxSide on each side.
bool RasterizeSvg(std::span<const std::uint8_t> svg, int width, int height, Bitmap& out,
                  std::string* error = nullptr);
bool RasterizeSvg(std::span<const std::uint8_t> svg, int width, int height,
                  const SvgRasterOptions& options, Bitmap& out, std::string* error = nullptr);

// Same as RasterizeSvg for a document read from a file; relative references inside the document
// resolve against the file's folder.
bool RasterizeSvgFile(const std::filesystem::path& path, int width, int height, Bitmap& out,
                      std::string* error = nullptr);
bool RasterizeSvgFile(const std::filesystem::path& path, int width, int height,
                      const SvgRasterOptions& options, Bitmap& out, std::string* error = nullptr);

// The document's own size in pixels (96 dots per inch for physical units): its width and height
// when both are absolute lengths, otherwise the size of its viewBox. Returns false, with both
// set to 0, for bytes that are not SVG or a document that states neither.
bool SvgIntrinsicSize(std::span<const std::uint8_t> svg, double& width, double& height);

}  // namespace engine
