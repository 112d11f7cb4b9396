/*
 * Works out the drawing camera's size and the places of palette and arrows from world units,
 * canvas units and screen pixels. Awake fits the camera first, because PlaceControls sets the
 * arrows by the startSize_ that FitCamera leaves behind. LateUpdate compares the screen with the
 * size last placed for and repeats only the placing, so a resize never changes the camera.
 */
#include "games/colouring/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "games/colouring/camera_drag.h"
#include "games/colouring/camera_zoom.h"

namespace Tintwell {

namespace {

constexpr float kMaxZoomOut = 2.5f;  // the drawing never shrinks below 40 % of its size

// The canvas-unit distance from the left edge to the right side of a control anchored at the
// left edge (its scale included).
float RightSideFromLeftEdge(const engine::RectTransform& rt, float scaleX) {
  // With x 100, pivot 0.5, width 80 and scale 1 the right side is at 140.
  return rt.anchoredPosition.x + (1 - rt.pivot.x) * rt.sizeDelta.x * scaleX;
}

}  // namespace

void ScreenFit::Awake() {
  FitCamera();
  PlaceControls();
}

void ScreenFit::LateUpdate() {
  const engine::Engine& e = engine::Engine::Current();
  if (e.screenWidth() != placedWidth_ || e.screenHeight() != placedHeight_) PlaceControls();
}

void ScreenFit::FitCamera() {
  engine::Engine& e = engine::Engine::Current();
  engine::Camera* camera = drawingCamera.Get();
  engine::GameObject* paletteObject = palette.Get();
  engine::GameObject* arrow = previousButton.Get();
  // Returning here leaves startSize_ at 0, and PlaceControls then uses the camera's present size
  // instead.
  if (!camera || !paletteObject || !arrow || e.screenHeight() <= 0 || camera->orthographicSize <= 0) return;
  startSize_ = camera->orthographicSize;
  const float width = static_cast<float>(e.screenWidth()), height = static_cast<float>(e.screenHeight());
  // Pixels per canvas unit: multiplying by k turns canvas lengths into pixels, dividing turns them
  // back.
  const float k = engine::CanvasScaler::PixelsPerUnitAbove(paletteObject, {width, height});
  // Starts from 0, the screen's left edge, so an empty list or missing controls take no room.
  auto rightmost = [](const std::vector<engine::Handle<engine::GameObject>>& controls) {
    float right = 0;
    for (const engine::Handle<engine::GameObject>& h : controls)
      if (engine::GameObject* go = h.Get())
        if (engine::RectTransform* rt = go->rectTransform())
          right = std::max(right, RightSideFromLeftEdge(*rt, go->transform()->localScale().x));
    return right;
  };
  engine::RectTransform* paletteRect = paletteObject->rectTransform();
  engine::RectTransform* arrowRect = arrow->rectTransform();
  if (!paletteRect || !arrowRect) return;
  // Measured leftwards from the right edge: 70 plus a palette 120 wide gives 190. The scale is
  // still the authored one, as PlaceControls has not run yet.
  const float paletteLeft = paletteRight + paletteRect->sizeDelta.x * paletteObject->transform()->localScale().x;
  const float arrowSpace = (arrowRect->sizeDelta.x + gap) * k;
  // Half sizes in pixels at the authored camera size, and the room each may take from the
  // screen's centre, where the drawing sits.
  const float unitsToPixels = height / (2 * camera->orthographicSize);
  const float halfPaper = paperUnits / 2 * unitsToPixels;
  const float halfDrawing = drawingUnits / 2 * unitsToPixels;
  // The drawing stays centred, so the tighter side decides. At width 1280 and k 1, with left
  // controls ending at 150, the palette at 190 and margin 20, the paper gets min(470, 430) = 430.
  const float paperRoom = std::min(width / 2 - (rightmost(leftControls) + margin) * k, width / 2 - (paletteLeft + margin) * k);
  // In the same example, with side controls also ending at 150 and an arrow 100 wide plus gap 16,
  // the drawing gets 450 - 116 = 334.
  const float drawingRoom = std::min(width / 2 - rightmost(sideControls) * k, width / 2 - paletteLeft * k) - arrowSpace;
  float needed = 1;
  // The larger ratio wins: 421.2 / 430 is below 1 but 388.8 / 334 is about 1.16, so size 5 becomes
  // about 5.82. Room of zero or less has no usable ratio and counts as the full limit.
  for (auto [half, room] : {std::pair{halfPaper, paperRoom}, std::pair{halfDrawing, drawingRoom}})
    needed = std::max(needed, room > 0 ? half / room : kMaxZoomOut);
  zoomOut_ = std::min(needed, kMaxZoomOut);
  if (zoomOut_ <= 1.0f) return;
  camera->orthographicSize *= zoomOut_;
  startSize_ = camera->orthographicSize;
  // The zoom's limits follow, so zooming in reaches the same sizes on screen as before.
  if (auto* zoom = camera->GetComponent<CameraZoom>()) zoom->cameraScope = zoom->cameraScope * zoomOut_;
}

void ScreenFit::PlaceControls() {
  engine::Engine& e = engine::Engine::Current();
  // Recorded before the early return, so a missing palette or camera is not tried again every
  // frame, only after the next size change.
  placedWidth_ = e.screenWidth();
  placedHeight_ = e.screenHeight();
  engine::GameObject* paletteObject = palette.Get();
  engine::Camera* camera = drawingCamera.Get();
  if (!paletteObject || !camera || placedHeight_ <= 0) return;
  const float width = static_cast<float>(placedWidth_), height = static_cast<float>(placedHeight_);
  const float k = engine::CanvasScaler::PixelsPerUnitAbove(paletteObject, {width, height});
  const float canvasHeight = height / k;

  // The palette: below the tile's band and above the bottom edge, scaled down if it must be.
  if (engine::RectTransform* rt = paletteObject->rectTransform()) {
    const float top = canvasHeight / 2 - tileReserve;
    const float bottom = -canvasHeight / 2 + margin;
    // Taken from the unscaled height, so repeated calls do not shrink the palette further. A
    // canvas 1080 high leaves 110 down to -520, which is 630; a palette 700 high gets scale 0.9.
    const float scale = std::min(1.0f, (top - bottom) / rt->sizeDelta.y);
    paletteObject->transform()->SetLocalScale({scale, scale, 1});
    const float half = rt->sizeDelta.y * scale / 2;
    float y = rt->anchoredPosition.y;
    // std::clamp needs its lower limit not above the upper one; the max keeps that true when the
    // palette fills the whole band and rounding could swap them.
    y = std::clamp(y, bottom + half, std::max(bottom + half, top - half));
    // Half the scaled width is added so that the right side stays at paletteRight whatever the
    // scale.
    rt->anchoredPosition = {-(paletteRight + rt->sizeDelta.x * scale / 2), y};
  }

  // The arrows, beside the drawing as the camera shows it at its start size.
  const float size = startSize_ > 0 ? startSize_ : camera->orthographicSize;
  const float unitsToPixels = height / (2 * size);
  const float halfDrawing = drawingUnits / 2 * unitsToPixels / k;        // canvas units
  const float drawingCentreY = drawingY * unitsToPixels / k;             // from the middle
  const float canvasWidth = width / k;
  // Continuing the example, 640 - 334 - 16 - 50 puts the arrow's centre at 240, so it covers 190
  // to 290.
  if (engine::GameObject* go = previousButton.Get())
    if (engine::RectTransform* rt = go->rectTransform())
      rt->anchoredPosition = {canvasWidth / 2 - halfDrawing - gap - rt->sizeDelta.x / 2, drawingCentreY};
  // The same distance, negated because this arrow is measured from the right edge; its outer side
  // then just meets the palette at 190.
  if (engine::GameObject* go = nextButton.Get())
    if (engine::RectTransform* rt = go->rectTransform())
      rt->anchoredPosition = {-(canvasWidth / 2 - halfDrawing - gap - rt->sizeDelta.x / 2), drawingCentreY};
}

BRAMBLET_REGISTER(ScreenFit, "Tintwell.ScreenFit", engine::Component) {
  t.Field("drawingCamera", &ScreenFit::drawingCamera);
  t.Field("leftControls", &ScreenFit::leftControls);
  t.Field("sideControls", &ScreenFit::sideControls);
  t.Field("previousButton", &ScreenFit::previousButton);
  t.Field("nextButton", &ScreenFit::nextButton);
  t.Field("palette", &ScreenFit::palette);
  t.Field("paperUnits", &ScreenFit::paperUnits);
  t.Field("drawingUnits", &ScreenFit::drawingUnits);
  t.Field("drawingY", &ScreenFit::drawingY);
  t.Field("paletteRight", &ScreenFit::paletteRight);
  t.Field("tileReserve", &ScreenFit::tileReserve);
  t.Field("margin", &ScreenFit::margin);
  t.Field("gap", &ScreenFit::gap);
}

}  // namespace Tintwell
