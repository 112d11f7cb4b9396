/*
 * Press and Release are a pair that animate the same scale and colour in opposite directions.
 * ReplaceRunning lets a release within the 0.08 s of the press take over from its tweens, so the
 * two do not fight over a value. The Image and the label are both optional.
 */
#include "showcase/squash.h"

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bramblet::gallery {

using engine::Ease;
using engine::Tween;

void Squash::Press() {
  held_ = true;
  ++presses_;
  Tween::Scale(transform(), {pressedScale, pressedScale, 1}, 0.08f).SetEase(Ease::OutQuad).ReplaceRunning();
  if (auto* image = GetComponent<engine::Image>())
    Tween::ColorField(image, "color", pressedColor, 0.08f).ReplaceRunning();
  if (engine::Text* t = label.Get()) t->SetText("Holding!");
}

void Squash::Release() {
  held_ = false;
  // Returns to scale 1 and plain white, not to remembered values, so an object authored otherwise
  // does not get its own look back.
  Tween::Scale(transform(), {1, 1, 1}, 0.3f).SetEase(Ease::OutBack).ReplaceRunning();
  if (auto* image = GetComponent<engine::Image>())
    Tween::ColorField(image, "color", engine::Color::white(), 0.2f).ReplaceRunning();
  if (engine::Text* t = label.Get()) t->SetText("Hold me");
}

BRAMBLET_REGISTER(Squash, "Gallery.Squash", engine::Component) {
  t.Field("pressedScale", &Squash::pressedScale);
  t.Field("pressedColor", &Squash::pressedColor);
  t.Field("label", &Squash::label);
  t.Method("Press", &Squash::Press);
  t.Method("Release", &Squash::Release);
}

}  // namespace bramblet::gallery
