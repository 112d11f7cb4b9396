#pragma once
// Helpers shared by the drawing tests: tiny pictures written into the test world's content,
// scene text, and reading the screen back as top-left-origin pixels.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/render/render_system.h"
#include "tests/support/test_world.h"

namespace engine::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

// An SVG of one filled rectangle covering the whole picture.
inline std::string SolidSvg(int width, int height, const std::string& fill) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" fill=\"" + fill + "\"/></svg>";
}

// PNG bytes of an image, as a string WriteContent takes.
inline std::string PngText(const Bitmap& image) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(EncodePng(image, bytes));
  return std::string(bytes.begin(), bytes.end());
}

inline Bitmap SolidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  Bitmap img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  return img;
}

// A camera object for scene files.
inline std::string CameraObject(const std::string& name, float x, float y, float size, const std::string& extra = "",
                                const std::string& tag = "MainCamera") {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                R"({"name": "%s", "tag": "%s", "transform": {"position": [%g, %g, -10]},
                    "components": [{"type": "Camera", "orthographicSize": %g, "backgroundColor": "#000000"%s}]})",
                name.c_str(), tag.c_str(), x, y, size, extra.c_str());
  return buf;
}

inline std::string SceneText(const std::vector<std::string>& objects) {
  std::string s = R"({"version": 1, "kind": "scene", "objects": [)";
  for (std::size_t i = 0; i < objects.size(); ++i) s += (i ? ", " : "") + objects[i];
  return s + "]}";
}

inline RenderSystem& Render() {
  RenderSystem* r = RenderSystem::Current();
  EXPECT_NE(r, nullptr);
  return *r;
}

inline Bitmap Screen() {
  Bitmap img;
  EXPECT_TRUE(Render().ReadPixels(img));
  return img;
}

// Pixel of a top-left-origin picture.
inline Rgb At(const Bitmap& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {-1, -1, -1};
  const std::uint8_t* p = img.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

}  // namespace engine::test
