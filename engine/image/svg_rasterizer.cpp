/*
 * Draws an SVG document at a chosen pixel size and returns it as straight RGBA, or reports the
 * document's own size. Both loaders, from memory and from a file, yield an owned handle with the
 * resolution already set; Render checks the size, applies the options, maps the document onto a
 * cairo surface and unpacks that surface into the bitmap. The rasterising functions clear the
 * output first and clear it again on failure. Handles, surfaces and contexts are held by smart
 * pointers, so the early returns release them.
 */
#include "engine/image/svg_rasterizer.h"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace engine {
namespace {

// CSS pixels: 96 to the inch (librsvg's own default is 90).
constexpr double kCssDpi = 96.0;

// Makes every shape crisp. A user-origin !important declaration wins over the document's own
// presentation attributes and style sheets, so a drawing cannot switch antialiasing back on.
constexpr char kCrispCss[] = "* { shape-rendering: crispEdges !important; }";

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using GFilePtr = std::unique_ptr<GFile, GObjectUnref>;

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

void SetSvgError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Takes the message out of a GError and frees it.
std::string TakeMessage(GError* gerror, const char* fallback) {
  // A failure without a GError, or a GError without a message, gives fallback; gerror must not be
  // used after this call.
  if (!gerror) return fallback;
  std::string message = gerror->message ? gerror->message : fallback;
  g_error_free(gerror);
  return message;
}

HandlePtr LoadFromMemory(std::span<const std::uint8_t> svg, std::string* error) {
  if (svg.empty()) {
    SetSvgError(error, "SVG data is empty");
    return nullptr;
  }
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(svg.data(), svg.size(), &gerror);
  if (!handle) {
    SetSvgError(error, "SVG could not be read: " + TakeMessage(gerror, "unknown error"));
    return nullptr;
  }
  if (gerror) g_error_free(gerror);
  // Set before the handle is measured or drawn, because physical units depend on it: a width of
  // 1in becomes 96 pixels.
  rsvg_handle_set_dpi(handle, kCssDpi);
  return HandlePtr(handle);
}

HandlePtr LoadFromFile(const std::filesystem::path& path, std::string* error) {
  GFilePtr file(g_file_new_for_path(path.c_str()));
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_gfile_sync(file.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror);
  if (!handle) {
    SetSvgError(error, "SVG file " + path.string() + " could not be read: " +
                        TakeMessage(gerror, "unknown error"));
    return nullptr;
  }
  if (gerror) g_error_free(gerror);
  rsvg_handle_set_dpi(handle, kCssDpi);
  return HandlePtr(handle);
}

// Width and height in pixels from absolute width/height, else from the viewBox.
bool IntrinsicSize(RsvgHandle* handle, double& width, double& height) {
  width = height = 0.0;
  double w = 0.0, h = 0.0;
  // Fails for a size that has no fixed pixel value, such as 100%, and then the viewBox below
  // decides: a viewBox of 0 0 24 24 gives 24 by 24.
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0.0 && h > 0.0) {
    width = w;
    height = h;
    return true;
  }
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                       &viewBox);
  if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0) {
    width = viewBox.width;
    height = viewBox.height;
    return true;
  }
  return false;
}

// Cairo's ARGB32 is premultiplied and stored as one native-endian 32-bit word per pixel.
void CopyUnpremultiplied(cairo_surface_t* surface, int width, int height, Bitmap& out) {
  // Cairo may hold pending drawing, so it is flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  out = Bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    // stride may be wider than width * 4, so each row start is computed from it.
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    std::uint8_t* dst = out.Pixel(0, y);
    for (int x = 0; x < width; ++x, dst += 4) {
      std::uint32_t argb;
      // Read as a whole native word, so the shifts find alpha in the top bits on either byte
      // order; reading single bytes would not.
      std::memcpy(&argb, row + x * 4, 4);
      const std::uint32_t a = argb >> 24;
      // Handled apart because the division below would divide by zero.
      if (a == 0) {
        dst[0] = dst[1] = dst[2] = dst[3] = 0;
        continue;
      }
      if (a == 255) {  // most pixels of a picture: nothing to divide
        dst[0] = static_cast<std::uint8_t>(argb >> 16);
        dst[1] = static_cast<std::uint8_t>(argb >> 8);
        dst[2] = static_cast<std::uint8_t>(argb);
        dst[3] = 255;
        continue;
      }
      // Rounded division; a premultiplied channel above alpha is malformed and clamps.
      auto unpremultiply = [a](std::uint32_t channel) {
        // Adding a / 2 rounds to nearest. With alpha 128, a stored 64 gives (16320 + 64) / 128 =
        // 128, while a malformed 200 gives 398 and is held at 255.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + a / 2) / a));
      };
      dst[0] = unpremultiply((argb >> 16) & 0xFF);
      dst[1] = unpremultiply((argb >> 8) & 0xFF);
      dst[2] = unpremultiply(argb & 0xFF);
      dst[3] = static_cast<std::uint8_t>(a);
    }
  }
}

bool Render(RsvgHandle* handle, int width, int height, const SvgRasterOptions& options, Bitmap& out,
            std::string* error) {
  // The product is widened to 64 bits. 16384x4096 is exactly kSvgMaxPixels and passes; 16384x4097
  // passes both side checks but not this one.
  if (width <= 0 || height <= 0 || width > kSvgMaxSide || height > kSvgMaxSide ||
      static_cast<std::int64_t>(width) * height > kSvgMaxPixels) {
    SetSvgError(error, "SVG output size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is out of range");
    return false;
  }
  if (!options.antialias) {
    GError* gerror = nullptr;
    // The style sheet belongs to the handle and must be in place before drawing; sizeof minus 1
    // leaves out the terminating null.
    if (!rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(kCrispCss),
                                    sizeof(kCrispCss) - 1, &gerror)) {
      SetSvgError(error, "SVG crisp style could not be applied: " + TakeMessage(gerror, "unknown error"));
      return false;
    }
  }

  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // cairo_image_surface_create returns an error surface and not null, so the status has to be
  // asked.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    SetSvgError(error, "SVG surface could not be created");
    return false;
  }
  std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
  // librsvg sets the antialias mode per shape from shape-rendering, so the style sheet above is
  // what makes shapes crisp; the context's mode covers whatever it draws without consulting it.
  if (!options.antialias) cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);

  RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  double iw = 0.0, ih = 0.0;
  if (IntrinsicSize(handle, iw, ih)) {
    // Lay the document out at its own size, then map that box onto the output.
    double sx = width / iw;
    double sy = height / ih;
    double ox = 0.0, oy = 0.0;
    // Uses the smaller scale so that both sides fit, and splits the rest evenly. A 100x50 document
    // in 200x200 has scales 2 and 4, takes 2, and gets ox = 0 and oy = 50.
    if (options.keepAspect) {
      sx = sy = std::min(sx, sy);
      ox = (width - iw * sx) / 2.0;
      oy = (height - ih * sy) / 2.0;
    }
    // Translating before scaling keeps ox and oy in output pixels; the other order would multiply
    // them by the scale.
    cairo_translate(cr.get(), ox, oy);
    cairo_scale(cr.get(), sx, sy);
    // Now in document units, as the scale above carries it to the output size.
    viewport = RsvgRectangle{0.0, 0.0, iw, ih};
  }
  // A document with no size of its own fills whatever viewport it is given (100% by default).

  GError* gerror = nullptr;
  if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &gerror)) {
    SetSvgError(error, "SVG could not be drawn: " + TakeMessage(gerror, "unknown error"));
    return false;
  }
  if (gerror) g_error_free(gerror);
  // A cairo context keeps its first error, so one check after drawing covers the earlier calls on
  // it.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    SetSvgError(error, std::string("SVG drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
    return false;
  }
  CopyUnpremultiplied(surface.get(), width, height, out);
  return true;
}

}  // namespace

bool RasterizeSvg(std::span<const std::uint8_t> svg, int width, int height, Bitmap& out,
                  std::string* error) {
  return RasterizeSvg(svg, width, height, SvgRasterOptions{}, out, error);
}

bool RasterizeSvg(std::span<const std::uint8_t> svg, int width, int height,
                  const SvgRasterOptions& options, Bitmap& out, std::string* error) {
  out = Bitmap();
  HandlePtr handle = LoadFromMemory(svg, error);
  if (!handle) return false;
  if (!Render(handle.get(), width, height, options, out, error)) {
    out = Bitmap();
    return false;
  }
  return true;
}

bool RasterizeSvgFile(const std::filesystem::path& path, int width, int height, Bitmap& out,
                      std::string* error) {
  return RasterizeSvgFile(path, width, height, SvgRasterOptions{}, out, error);
}

bool RasterizeSvgFile(const std::filesystem::path& path, int width, int height,
                      const SvgRasterOptions& options, Bitmap& out, std::string* error) {
  out = Bitmap();
  HandlePtr handle = LoadFromFile(path, error);
  if (!handle) return false;
  if (!Render(handle.get(), width, height, options, out, error)) {
    out = Bitmap();
    return false;
  }
  return true;
}

// Loads the document but draws nothing; the reason for a failed load is dropped, as the caller
// gets no message.
bool SvgIntrinsicSize(std::span<const std::uint8_t> svg, double& width, double& height) {
  width = height = 0.0;
  HandlePtr handle = LoadFromMemory(svg, nullptr);
  if (!handle) return false;
  return IntrinsicSize(handle.get(), width, height);
}

}  // namespace engine
