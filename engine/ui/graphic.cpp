/*
 * Computes a graphic's tint from the clock whenever it is asked for, so a fade needs no per-frame
 * update; CrossFadeColor only stores the endpoints, clock and start time that tint() and DrawColor
 * later read.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Graphic::canvas() const { return FindCanvasAbove(gameObject()); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
  // Read before the fields change, so a fade begun during another starts from the colour now shown
  // instead of jumping.
  Color now = tint();
  if (now == target && tintTo_ == target) return;
  tintFrom_ = now;
  tintTo_ = target;
  tintUnscaled_ = ignoreTimeScale;
  tintStart_ = ignoreTimeScale ? Time::unscaledTime : Time::time;
  tintDuration_ = duration > 0 ? duration : 0;
}

Color Graphic::tint() const {
  // Also keeps the division below from seeing a zero duration.
  if (tintDuration_ <= 0) return tintTo_;
  double now = tintUnscaled_ ? Time::unscaledTime : Time::time;
  float t = static_cast<float>((now - tintStart_) / tintDuration_);
  if (t >= 1) return tintTo_;
  return Color::Lerp(tintFrom_, tintTo_, Mathf::Clamp01(t));
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
  Color c = color * tint();
  c.a *= ctx.groupAlpha;
  return c;
}

BRAMBLET_REGISTER(Graphic, "Graphic", Component) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Method("SetNativeSize", &Graphic::SetNativeSize);
}

}  // namespace engine
