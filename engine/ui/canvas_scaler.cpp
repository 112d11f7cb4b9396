/*
 * Computes screen pixels per canvas unit from the screen size, either as a fixed factor or by
 * blending the width and height ratios. The static functions need no scaler, so canvases without
 * one share the same formula.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"

namespace engine {

float CanvasScaler::ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
  // The logarithms below need positive ratios; a screen or reference without area gives scale 1.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  float t = Mathf::Clamp01(match);
  // Example: 3840 x 1080 against 1920 x 1080 has logs 1 and 0, so match 0.5 gives 2 ^ 0.5, about
  // 1.41.
  return std::exp2(logW + (logH - logW) * t);
}

float CanvasScaler::DefaultScaleFactor(Vector2 screenSize) {
  return ScaleWithScreenSize(screenSize, {1920, 1080}, 0.5f);
}

float CanvasScaler::PixelsPerUnitAbove(const GameObject* go, Vector2 screenSize) {
  Canvas* canvas = go ? FindCanvasAbove(go) : nullptr;
  // Only the root's scaler is consulted, not one on a nested canvas.
  if (canvas) canvas = canvas->rootCanvas();
  if (canvas)
    if (auto* scaler = canvas->GetComponent<CanvasScaler>()) return scaler->ScaleFactorFor(screenSize);
  return DefaultScaleFactor(screenSize);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  return ScaleWithScreenSize(screenSize, referenceResolution, matchWidthOrHeight);
}

BRAMBLET_REGISTER(CanvasScaler, "CanvasScaler", Component) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  t.Field("referenceResolution", &CanvasScaler::referenceResolution);
  t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  t.Field("scaleFactor", &CanvasScaler::scaleFactor);
  t.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

}  // namespace engine
