#pragma once
// Camera: an orthographic view of the world drawn into a rectangle of the surface.
//
// Spaces used here:
//   world     units, y up; the camera looks at its transform's position (x, y), turned by its
//             rotation; z is kept only for sorting and for the z of converted points
//   viewport  0..1 across the camera's rectangle, origin bottom left
//   screen    pixels of the surface, origin bottom left, y up (the input's convention)
//   surface   pixels, origin top left, y down (the draw list's convention)
//
// Cameras draw in increasing depth (ties: creation order). Each clears its rectangle as its
// clearFlags say, then draws the renderers whose GameObject::layer bit is in cullingMask.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

enum class CameraClearFlags {
  SolidColor,  // fill the camera's rectangle with backgroundColor first
  Depth,       // draw over what earlier cameras left ("DepthOnly")
  Nothing,     // the same as Depth for a 2D renderer
};

template <> struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<CameraClearFlags, const char*> values[] = {
      {CameraClearFlags::SolidColor, "SolidColor"}, {CameraClearFlags::SolidColor, "Skybox"},
      {CameraClearFlags::Depth, "Depth"},           {CameraClearFlags::Depth, "DepthOnly"},
      {CameraClearFlags::Nothing, "Nothing"},       {CameraClearFlags::Nothing, "None"},
  };
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5.0f;  // half the visible height, in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;        // drawing order among cameras: lower first
  int cullingMask = -1;   // bit n set: objects on layer n are drawn
  Rect rect{0, 0, 1, 1};  // the camera's part of the surface, as fractions (origin bottom left)

  // The first enabled camera (in creation order) on an active object tagged "MainCamera";
  // null when there is none.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();
  // Every camera that exists (inactive and templates included); for the drawing system.
  static const std::vector<Camera*>& Registry();

  // The camera's rectangle on the surface, in screen pixels (origin bottom left), from rect and
  // the current screen size; clipped to the screen.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // pixelWidth / pixelHeight (1 for an empty rectangle)

  // Conversions. z of a world result is the camera's z plus the input's z; z of a screen or
  // viewport result is the world point's z minus the camera's z (its distance in front).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // World → screen pixels (origin bottom left) for the current screen size and transform; for an
  // orthographic camera this is the whole projection, so it also maps interface trees drawn
  // through the camera (world-space canvases).
  Affine2D WorldToScreenMatrix() const;

  // What the drawing system needs for one frame: world → surface pixels (top-left origin) for
  // a surface of this size, the visible world rectangle and the mask.
  CameraView MakeView(int surfaceWidth, int surfaceHeight) const;
  // The camera's rectangle in surface pixels (top-left origin), rounded to whole pixels.
  ClipRect SurfaceRect(int surfaceWidth, int surfaceHeight) const;

  std::uint64_t creationOrder() const { return creationOrder_; }

 private:
  // World → viewport (0..1) and back, for the current transform.
  Affine2D WorldToViewportMatrix(float aspectRatio) const;
  std::uint64_t creationOrder_;
};

}  // namespace engine
