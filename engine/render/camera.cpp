/*
 * Tracks the existing cameras and computes the mappings between world, viewport, screen and
 * surface. World conversions go through WorldToViewportMatrix, and pixel conversions through the
 * rectangle from PixelRectFor. Nothing is cached, so a result reflects the transform, rect and
 * screen size at the time of the call. Point conversions use the engine's screen size, while
 * MakeView and SurfaceRect use the size passed in and flip y.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

std::vector<Camera*>& CameraList() {
  static std::vector<Camera*> all;  // creation order
  return all;
}

std::uint64_t gNextCameraOrder = 1;

void ScreenSize(int& w, int& h) {
  // Without an engine the screen counts as 1 x 1, which keeps the sizes nonzero for later
  // divisions.
  Engine* e = Engine::CurrentOrNull();
  w = e ? e->screenWidth() : 1;
  h = e ? e->screenHeight() : 1;
}

bool IsLiveCamera(const Camera* c) {
  return c->isActiveAndEnabled() && !c->gameObject()->isTemplate;
}

// The camera's rectangle in screen pixels for a surface of w x h.
Rect PixelRectFor(const Rect& r, int w, int h) {
  // The edges are clamped, not the size: x = -0.25 with width 1 gives edges 0 and 0.75, so on 800
  // pixels the rectangle runs from 0 to 600.
  float x0 = std::clamp(r.xMin(), 0.0f, 1.0f), y0 = std::clamp(r.yMin(), 0.0f, 1.0f);
  float x1 = std::clamp(r.xMax(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

}  // namespace

Camera::Camera() : creationOrder_(gNextCameraOrder++) { CameraList().push_back(this); }

// The list holds plain pointers, so a camera must leave it before its memory goes.
Camera::~Camera() {
  auto& all = CameraList();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// This is the live list, so creating or destroying a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::Registry() { return CameraList(); }

Camera* Camera::main() {
  for (Camera* c : CameraList())
    if (IsLiveCamera(c) && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : CameraList())
    if (IsLiveCamera(c)) out.push_back(c);
  return out;
}

Rect Camera::pixelRect() const {
  int w, h;
  ScreenSize(w, h);
  return PixelRectFor(rect, w, h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Affine2D Camera::WorldToViewportMatrix(float aspectRatio) const {
  Transform* t = transform();
  Vector3 p = t ? t->position() : Vector3{};
  float rot = t ? t->rotation() : 0.0f;
  // The scale is fixed at 1, so scaling the camera's object does not zoom the view.
  Affine2D worldToCamera = Affine2D::TRS({p.x, p.y}, rot, {1, 1}).Inverse();
  // The lower limit keeps the division finite for a zero or negative size and lets the matrix be
  // inverted.
  float halfH = std::max(orthographicSize, 1e-6f);
  float halfW = halfH * aspectRatio;
  // Maps -half..half to 0..1. With orthographicSize 5 and aspect 2, halfW is 10, so a camera-space
  // x of 10 gives 0.05 * 10 + 0.5 = 1.
  Affine2D cameraToViewport{0.5f / halfW, 0, 0, 0.5f / halfH, 0.5f, 0.5f};
  return cameraToViewport * worldToCamera;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector2 v = WorldToViewportMatrix(aspect()).Apply({world.x, world.y});
  float camZ = transform() ? transform()->position().z : 0.0f;
  return {v.x, v.y, world.z - camZ};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector2 w = WorldToViewportMatrix(aspect()).Inverse().Apply({viewport.x, viewport.y});
  float camZ = transform() ? transform()->position().z : 0.0f;
  return {w.x, w.y, camZ + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect r = pixelRect();
  // A rectangle without width or height maps to 0 instead of dividing by zero.
  float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.0f;
  float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.0f;
  return {vx, vy, screen.z};
}

Affine2D Camera::WorldToScreenMatrix() const {
  Rect r = pixelRect();
  Affine2D viewportToScreen{r.width, 0, 0, r.height, r.x, r.y};
  // The right-hand matrix applies first: world to viewport, then viewport to screen.
  return viewportToScreen * WorldToViewportMatrix(aspect());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

CameraView Camera::MakeView(int surfaceWidth, int surfaceHeight) const {
  // The aspect comes from this surface, not the engine's screen, so a target of another shape is
  // not stretched. For a camera on the lower half of a 600-pixel-high surface, viewport y 0 lands
  // at 600 and y 1 at 300.
  Rect r = PixelRectFor(rect, surfaceWidth, surfaceHeight);
  float a = r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
  Affine2D toViewport = WorldToViewportMatrix(a);
  // viewport → surface pixels: x across the rectangle, y flipped to the top-left origin.
  Affine2D viewportToSurface{r.width, 0, 0, -r.height, r.x, static_cast<float>(surfaceHeight) - r.y};
  CameraView view;
  view.worldToSurface = viewportToSurface * toViewport;
  Affine2D toWorld = toViewport.Inverse();
  // A turned camera sees a tilted rectangle, so the bounds are the upright box around its four
  // corners, which can be larger than the view.
  const Vector2 corners[4] = {toWorld.Apply({0, 0}), toWorld.Apply({1, 0}), toWorld.Apply({1, 1}), toWorld.Apply({0, 1})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  view.worldBounds = {x0, y0, x1 - x0, y1 - y0};
  view.cullingMask = cullingMask;
  return view;
}

ClipRect Camera::SurfaceRect(int surfaceWidth, int surfaceHeight) const {
  Rect r = PixelRectFor(rect, surfaceWidth, surfaceHeight);
  // Edges are rounded rather than sizes, so neighbouring cameras meet without a gap: two halves of
  // a 101-pixel surface share the edge 50.5, rounded to 51, and get widths 51 and 50.
  int x0 = static_cast<int>(std::lround(r.xMin())), x1 = static_cast<int>(std::lround(r.xMax()));
  int top = static_cast<int>(std::lround(surfaceHeight - r.yMax()));
  int bottom = static_cast<int>(std::lround(surfaceHeight - r.yMin()));
  return {x0, top, x1 - x0, bottom - top};
}

BRAMBLET_REGISTER(Camera, "Camera", Component) {
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("depth", &Camera::depth);
  t.Field("cullingMask", &Camera::cullingMask);
  // Rect is not among the types with typed access in Field, so this field can be loaded from
  // content but has no set or get.
  t.Field("rect", &Camera::rect);
}

}  // namespace engine
