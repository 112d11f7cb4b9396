#pragma once
// The screen as game code reads it: size in pixels and density.
//
//   float fingerWidth = 0.3f * Screen::dpi();   // about 7.5 mm in pixels
//
// dpi() is the display's pixels per inch as the window reports it; headless (tests, scripts)
// and when the display does not say, Engine::kHeadlessDpi (160). Use it for sizes that must
// be the same under a finger on any screen (drag thresholds, touch slop).

#include "engine/core/engine.h"

namespace engine {

struct Screen {
  static int width() { return Engine::Current().screenWidth(); }
  static int height() { return Engine::Current().screenHeight(); }
  static float dpi() { return Engine::Current().screenDpi(); }
};

}  // namespace engine
