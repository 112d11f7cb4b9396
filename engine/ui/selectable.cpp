/*
 * Reduces the pointer flags and interactability to one selection state and shows it as a tint or a
 * springing scale. Pointer handlers change a flag and apply the new state at once, while
 * LateUpdate recomputes it to catch changes that come without a pointer event. ApplyState records
 * the state in shown_, from which StepSpring takes its target.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// The press spring: stiff enough to shrink within a few frames, damped to about half of
// critical so the release overshoots a little and settles in a quarter of a second.
constexpr float kSpringStiffness = 600.0f;  // 1/s^2
constexpr float kSpringDamping = 22.0f;     // 1/s
// Long frames are cut into steps of this size, because one large step would make the spring
// diverge: a 0.1 s frame runs as about 24 steps.
constexpr float kSpringStep = 1.0f / 240.0f;

}  // namespace

bool Selectable::IsInteractable() const { return interactable && GroupStateAt(gameObject()).interactable; }

// Disabled wins over the pointer flags. A press dragged off the control shows Normal, and shows
// Pressed again if the pointer returns while still held.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(currentSelectionState(), true); }

// Clearing both flags keeps a control disabled in mid-press from coming back pressed or
// highlighted.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  ApplyState(SelectionState::Normal, true);
}

void Selectable::LateUpdate() {
  SelectionState s = currentSelectionState();
  // The handlers have already updated shown_, so their fades are not restarted here.
  if (s != shown_ || !shownOnce_) ApplyState(s, false);
  StepSpring(Time::unscaledDeltaTime);
}

void Selectable::ApplyState(SelectionState state, bool instant) {
  shown_ = state;
  shownOnce_ = true;
  if (transition == Transition::ColorTint) {
    if (Graphic* g = targetGraphic.Get()) {
      Color c = colors.normalColor;
      switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
      }
      float k = colors.colorMultiplier;
      // The multiplier scales alpha too: with 2, the default disabled alpha of 0.5 becomes 1 and
      // the control is no longer translucent.
      c = {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)};
      g->CrossFadeColor(c, instant ? 0 : colors.fadeDuration, true);
    }
  } else if (transition == Transition::Scale) {
    // A control that only springs when pressed would look the same on and off: off, it shows
    // in the disabled colour (greyed and half transparent).
    if (Graphic* g = targetGraphic.Get()) {
      const Color c = state == SelectionState::Disabled ? colors.disabledColor : Color{1, 1, 1, 1};
      g->CrossFadeColor(c, instant ? 0 : colors.fadeDuration, true);
    }
  }
  if (instant) {
    scale_ = transition == Transition::Scale && state == SelectionState::Pressed ? pressedScale : 1;
    scaleVelocity_ = 0;
  }
}

void Selectable::StepSpring(float dt) {
  float target = transition == Transition::Scale && shown_ == SelectionState::Pressed ? pressedScale : 1.0f;
  // The exact comparison works because the end of this method snaps scale_ to the target.
  if (scale_ == target && scaleVelocity_ == 0) return;
  while (dt > 0) {
    float h = std::min(dt, kSpringStep);
    float accel = kSpringStiffness * (target - scale_) - kSpringDamping * scaleVelocity_;
    // Speed is updated before position. Pressing from 1 towards 0.9 gives accel -60, speed -0.25
    // and scale about 0.999 after the first full step.
    scaleVelocity_ += accel * h;
    scale_ += scaleVelocity_ * h;
    dt -= h;
  }
  // Both tests are needed, since an overshooting spring passes the target at speed.
  if (std::fabs(scale_ - target) < 1e-4f && std::fabs(scaleVelocity_) < 1e-3f) {
    scale_ = target;
    scaleVelocity_ = 0;
  }
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // Recorded even while not interactable, so enabling the control during a hold shows Pressed.
  pointerDown_ = true;
  ApplyState(currentSelectionState(), false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  ApplyState(currentSelectionState(), false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState(currentSelectionState(), false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState(currentSelectionState(), false);
}

BRAMBLET_REGISTER(Selectable, "Selectable", Component) {
  t.Field("interactable", &Selectable::interactable);
  t.Field("transition", &Selectable::transition);
  t.Field("colors", &Selectable::colors);
  t.Field("targetGraphic", &Selectable::targetGraphic);
  t.Field("pressedScale", &Selectable::pressedScale);
  t.Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
