#pragma once
// Selectable: base of the interactive controls (Button, Toggle). It follows the pointer's
// press, hover and release and shows them through its transition:
//   ColorTint  fades the target graphic's tint to the colour of the state (normal,
//              highlighted while hovered, pressed while held over it, disabled)
//   Scale      a press shrinks the control and everything under it to pressedScale (0.9) and
//              a release lets it spring back with a little overshoot; drawing only (the
//              transform and the hit area stay as they are); while disabled the target graphic
//              is tinted with the disabled colour
//   None       no visual reaction
// A control is interactable when its own flag and every CanvasGroup above it allow it; a
// non-interactable control still catches presses over it (they do not reach what is below)
// but reacts to nothing.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/field_codec.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

enum class Transition { None, ColorTint, Scale };

template <> struct EnumNames<Transition> {
  static constexpr std::pair<Transition, const char*> values[] = {
      {Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}, {Transition::Scale, "Scale"}};
};

// Tints of the ColorTint transition (multiplied with the graphic's own colour).
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds, unscaled

  static void Describe(RecordFields<ColorBlock>& f) {
    f.Field("normalColor", &ColorBlock::normalColor);
    f.Field("highlightedColor", &ColorBlock::highlightedColor);
    f.Field("pressedColor", &ColorBlock::pressedColor);
    f.Field("disabledColor", &ColorBlock::disabledColor);
    f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    f.Field("fadeDuration", &ColorBlock::fadeDuration);
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;  // the graphic tinted; found on the object when not set
  float pressedScale = 0.9f;      // Scale transition: size while pressed

  // interactable, and every CanvasGroup above allows interaction.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // The drawing scale of the Scale transition now (1 at rest).
  float visualScale() const { return scale_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  // Shows a state through the transition (instant: no fade, no spring).
  void ApplyState(SelectionState state, bool instant);
  // Advances the press spring by dt seconds.
  void StepSpring(float dt);

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownOnce_ = false;
  float scale_ = 1;
  float scaleVelocity_ = 0;
};

}  // namespace engine
