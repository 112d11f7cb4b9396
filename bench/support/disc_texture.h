#pragma once
// A soft-edged disc of one colour: the stand-in picture the drawing benchmarks draw many of.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/image/image.h"
#include "engine/render/texture.h"

namespace bench {

inline std::shared_ptr<engine::Texture> Disc(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  engine::Bitmap img(size, size);
  const float c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float a = std::clamp(c - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<std::uint8_t>(a * 255);
    }
  return std::make_shared<engine::Texture>(std::move(img));
}

}  // namespace bench
