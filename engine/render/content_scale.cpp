/*
 * Derives the raster scale for pictures from a surface's height.
 */
#include "engine/render/content_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"  // before engine.h, whose templates need it
#include "engine/core/engine.h"

namespace engine {

float ContentScaleForSurfaceHeight(int surfaceHeight) {
  if (surfaceHeight <= 0) return 1.0f;
  // For example, 720 gives 0.667; times 4 is 2.67, which rounds to 3, so the scale is 0.75.
  float s = std::clamp(static_cast<float>(surfaceHeight) / 1080.0f, 0.5f, 2.0f);
  return std::round(s * 4.0f) / 4.0f;
}

float CurrentContentScale() {
  Engine* e = Engine::CurrentOrNull();
  return e ? ContentScaleForSurfaceHeight(e->screenHeight()) : 1.0f;
}

}  // namespace engine
