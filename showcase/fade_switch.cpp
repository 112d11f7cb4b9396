/*
 * One flag, shown_, decides the group's input flags, the fade's target and the label's wording.
 * Start derives it from the alpha and Switch flips it.
 */
#include "showcase/fade_switch.h"

#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace bramblet::gallery {

void FadeSwitch::Start() {
  // A group authored at alpha 0.15 counts as hidden, so the first press fades it in.
  if (engine::CanvasGroup* g = group.Get()) shown_ = g->alpha > 0.5f;
  ShowLabel();
}

void FadeSwitch::Switch() {
  engine::CanvasGroup* g = group.Get();
  if (!g) return;
  shown_ = !shown_;
  // Input follows the flag at once, without waiting for the fade to end.
  g->interactable = shown_;
  g->blocksRaycasts = shown_;
  engine::Tween::Fade(g, shown_ ? 1.0f : hiddenAlpha, seconds)
      .SetEase(shown_ ? engine::Ease::OutQuad : engine::Ease::InQuad)
      .ReplaceRunning();
  ShowLabel();
}

void FadeSwitch::ShowLabel() {
  if (engine::Text* t = label.Get()) t->SetText(shown_ ? "Fade out" : "Fade in");
}

BRAMBLET_REGISTER(FadeSwitch, "Gallery.FadeSwitch", engine::Component) {
  t.Field("group", &FadeSwitch::group);
  t.Field("label", &FadeSwitch::label);
  t.Field("hiddenAlpha", &FadeSwitch::hiddenAlpha);
  t.Field("seconds", &FadeSwitch::seconds);
  t.Method("Switch", &FadeSwitch::Switch);
}

}  // namespace bramblet::gallery
