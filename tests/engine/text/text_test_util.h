#pragma once
// Pixel helpers shared by the text tests: ink boxes and coverage sums over alpha.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace engine::testing {

// Half-open box of the pixels whose alpha exceeds a threshold; empty() when there are none.
struct InkBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

struct Region {
  int x0, y0, x1, y1;
};

inline Region Whole(const Bitmap& image) { return {0, 0, image.width, image.height}; }

inline Region Clip(const Bitmap& image, Region r) {
  return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, image.width), std::min(r.y1, image.height)};
}

inline InkBox Ink(const Bitmap& image, Region region, int threshold = 0) {
  region = Clip(image, region);
  InkBox box{region.x1, region.y1, region.x0, region.y0};
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x)
      if (image.Pixel(x, y)[3] > threshold) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x + 1);
        box.y1 = std::max(box.y1, y + 1);
      }
  if (box.x1 <= box.x0) return InkBox{};
  return box;
}

inline InkBox Ink(const Bitmap& image, int threshold = 0) { return Ink(image, Whole(image), threshold); }

inline long Coverage(const Bitmap& image, Region region) {
  region = Clip(image, region);
  long sum = 0;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x) sum += image.Pixel(x, y)[3];
  return sum;
}

inline long Coverage(const Bitmap& image) { return Coverage(image, Whole(image)); }

// The alpha values of a region, row by row (for comparing glyph cells).
inline std::vector<std::uint8_t> AlphaOf(const Bitmap& image, Region region) {
  std::vector<std::uint8_t> alpha;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
      alpha.push_back(inside ? image.Pixel(x, y)[3] : 0);
    }
  return alpha;
}

}  // namespace engine::testing
