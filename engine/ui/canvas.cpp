/*
 * Finds which enabled canvas governs an object by walking up its parents, and fits root canvases
 * to the screen. The walks are repeated on each query, so reparenting or disabling a canvas takes
 * effect at once. The scale is stored instead: FitToScreen writes it on the root and nested
 * canvases read it from there. Enabling and disabling also add the canvas to and remove it from
 * the current UiSystem.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

Canvas* EnabledCanvasOn(const GameObject* go) {
  // A canvas already marked destroyed can still be in the component list, so it is passed over
  // like a disabled one.
  for (const auto& c : go->components())
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled() && !c->engineState().destroyed)
      return canvas;
  return nullptr;
}

}  // namespace

Canvas* FindCanvasAbove(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform()->parent();
  return !p || !FindCanvasAbove(p->gameObject());
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Runs to the top instead of stopping at the first match, so the last canvas found is the
  // outermost. With none above, the result is this canvas, even if it is disabled itself.
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = EnabledCanvasOn(t->gameObject())) root = c;
  return root;
}

bool Canvas::drawsSeparately() const { return overrideSorting || isRootCanvas(); }

int Canvas::effectiveSortingOrder() const {
  // Climbs until a canvas that draws separately. A nested canvas of order 9 under a root of order
  // 5 gives 5, or 9 once its overrideSorting is set.
  for (const Canvas* c = this; c;) {
    if (c->drawsSeparately()) return c->sortingOrder;
    const Transform* p = c->transform()->parent();
    c = p ? FindCanvasAbove(p->gameObject()) : nullptr;
  }
  return sortingOrder;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  return root->scaleFactor_;
}

float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  if (auto* scaler = root->GetComponent<CanvasScaler>()) return scaler->referencePixelsPerUnit;
  return 100;
}

Camera* Canvas::viewCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode != RenderMode::WorldSpace) return nullptr;
  if (Camera* c = root->worldCamera.Get()) return c;
  return Camera::main();
}

Affine2D Canvas::WorldToScreenMatrix() const {
  Camera* c = viewCamera();
  // A world-space tree with no camera at all gets the default matrix too, and ScreenClip then
  // reports no clipping.
  return c ? c->WorldToScreenMatrix() : Affine2D{};
}

bool Canvas::ScreenClip(Rect& out) const {
  Camera* c = viewCamera();
  if (!c) return false;
  out = c->pixelRect();
  return true;
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
  if (!isRootCanvas()) return;
  // Must stay ahead of the RectTransform writes below, which would overwrite the authored
  // world-unit layout.
  if (renderMode == RenderMode::WorldSpace) {  // laid out in world units as authored
    scaleFactor_ = 1;
    return;
  }
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) {
    // Fitting is repeated, so the flag limits the warning to once per canvas.
    if (!warnedNoRect_) Log::Warning("Canvas '", name(), "' has no RectTransform: its children cannot be laid out");
    warnedNoRect_ = true;
    return;
  }
  Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  auto* scaler = GetComponent<CanvasScaler>();
  float s = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : CanvasScaler::DefaultScaleFactor(screen);
  // Written as a negated test so that NaN is replaced as well as zero and negatives; s is a
  // divisor below.
  if (!(s > 0)) s = 1;
  scaleFactor_ = s;
  rt->anchorMin = {0, 0};
  rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  // Size times scale covers the screen: at 3840 x 2160 with the default rule s is 2, the size is
  // 1920 x 1080 canvas units, and the local scale brings it back to full pixels.
  rt->sizeDelta = {screen.x / s, screen.y / s};
  rt->SetLocalRotation(0);
  rt->SetLocalScale({s, s, 1});
  Vector3 p = rt->position();
  // The pivot is the centre, so half the screen size puts the lower left corner at the origin. The
  // existing z is kept.
  rt->SetPosition({screen.x * 0.5f, screen.y * 0.5f, p.z});
}

void Canvas::ForceUpdateCanvases() {
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateCanvases();
}

void Canvas::Awake() {
  if (Engine* e = Engine::CurrentOrNull()) FitToScreen(e->screenWidth(), e->screenHeight());
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(this);
  // Fits at once, so the scale and rectangle are current before the next per-frame fit.
  if (Engine* e = Engine::CurrentOrNull()) FitToScreen(e->screenWidth(), e->screenHeight());
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

BRAMBLET_REGISTER(Canvas, "Canvas", Component) {
  t.Field("renderMode", &Canvas::renderMode);
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("sortingLayerName", &Canvas::sortingLayerName);
  t.Field("overrideSorting", &Canvas::overrideSorting);
  t.Field("worldCamera", &Canvas::worldCamera);
}

}  // namespace engine
