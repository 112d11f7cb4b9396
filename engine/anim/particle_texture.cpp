/*
 * Paints a 64 by 64 white bitmap whose alpha falls with distance from the middle, then wraps it in
 * a texture that later calls share.
 */
#include "engine/anim/particle_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image.h"
#include "engine/render/texture.h"

namespace engine {

const Texture* DefaultParticleTexture() {
  // Never destroyed: it may be drawn until the very end of the process.
  static const Texture* dot = [] {
    constexpr int kSize = 64;
    Bitmap img(kSize, kSize);
    const float c = (kSize - 1) / 2.0f;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (kSize / 2.0f);
        // Corners lie about 1.39 radii out; unclamped, t would be -0.39 and the smoothstep would
        // make that visible alpha.
        float t = std::clamp(1.0f - d, 0.0f, 1.0f);
        float a = t * t * (3 - 2 * t);  // smoothstep
        std::uint8_t* p = img.Pixel(x, y);
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
      }
    auto* t = new Texture(std::move(img));
    t->name = "default particle";
    return t;
  }();
  return dot;
}

}  // namespace engine
