#pragma once
// CanvasScaler: how many screen pixels one canvas unit covers. Every canvas of the app is laid
// out for a reference resolution of 1920 x 1080, matched half by width and half by height:
//
//   scale = 2 ^ lerp(log2(screenWidth / refWidth), log2(screenHeight / refHeight), match)
//
// (the logarithmic average keeps a layout balanced on screens wider or taller than the
// reference). A canvas without a CanvasScaler uses these defaults; a CanvasScaler on the
// canvas's object overrides them for that canvas.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <> struct EnumNames<CanvasScaleMode> {
  static constexpr std::pair<CanvasScaleMode, const char*> values[] = {
      {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
  };
};

class CanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};  // canvas units of the reference screen
  float matchWidthOrHeight = 0.5f;          // 0: width only, 1: height only
  float scaleFactor = 1;                    // ConstantPixelSize: pixels per canvas unit
  float referencePixelsPerUnit = 100;       // sprite pixels per canvas unit at native size

  // Screen pixels per canvas unit for a screen of this size (pixels).
  float ScaleFactorFor(Vector2 screenSize) const;

  // The app-wide rule (1920 x 1080, match 0.5), for canvases without a CanvasScaler.
  static float DefaultScaleFactor(Vector2 screenSize);
  static float ScaleWithScreenSize(Vector2 screenSize, Vector2 reference, float match);
  // Screen pixels per canvas unit of the root canvas above `go` on a screen of this size: its
  // scaler's rule, else the app-wide one (also when `go` is null or under no canvas). Lets a
  // layout be worked out for a screen size before the canvas has laid itself out for it.
  static float PixelsPerUnitAbove(const GameObject* go, Vector2 screenSize);
};

}  // namespace engine
