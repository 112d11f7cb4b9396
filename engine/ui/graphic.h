#pragma once
// Graphic: base of every interface element that draws (Image, RawImage, Text). It has a
// colour, takes part in the hit test when raycastTarget is on, and carries the tint that
// Selectable transitions fade (kept apart from the authored colour, so code that sets `color`
// and a button's press tint never fight). Drawn by the interface system in hierarchy order,
// each graphic over the ones before it.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;
class UiDrawContext;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;  // false: never hit (clicks go to what lies below)

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above this object (null when it is not on a canvas).
  Canvas* canvas() const;

  // Fades the transition tint to `target` over `duration` seconds (0: at once), in unscaled
  // time unless ignoreTimeScale is false.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
  // The tint now (white when no transition touched it).
  Color tint() const;
  // color x tint x the groups' alpha: the colour vertices are drawn with.
  Color DrawColor(const UiDrawContext& ctx) const;

  // Adds this graphic's triangles. rect is its RectTransform's rectangle in local space.
  virtual void Draw(UiDrawContext& ctx, const Rect& rect) = 0;
  // For a point inside the rectangle (local space): whether it counts as a hit.
  virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/, const Rect& /*rect*/) const { return true; }
  // Sizes the RectTransform to the picture's own size (Image, RawImage); others ignore it.
  virtual void SetNativeSize() {}

 private:
  Color tintFrom_ = Color::white();
  Color tintTo_ = Color::white();
  double tintStart_ = 0;
  float tintDuration_ = 0;
  bool tintUnscaled_ = true;
};

}  // namespace engine
