/*
 * Handles the press state of a button and, on top of it, the star progress of a tool. Pointer
 * events drive two flags and an animator bool; changeInteractable decides whether a press may
 * re-arm a disabled button. AddStar switches that off at the fifth star, and ResetAllStars
 * switches it back on.
 */
#include "games/carwash/button_select_tool.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "kit/sound_manager.h"

namespace bramblet {

BRAMBLET_REGISTER(ButtonControll, "ButtonControll", engine::Component) {
  t.Field("changeInteractable", &ButtonControll::changeInteractable);
}

BRAMBLET_REGISTER(ButtonSelectTool, "ButtonSelectTool", ButtonControll) {
  t.Method("AddStar", &ButtonSelectTool::AddStar);
  t.Method("ResetAllStars", &ButtonSelectTool::ResetAllStars);
}

// Looked up on each call; callers test the result, so an object without an animator or button
// still works.
engine::Animator* ButtonControll::Anim() const { return gameObject()->GetComponent<engine::Animator>(); }
engine::Button* ButtonControll::Btn() const { return gameObject()->GetComponent<engine::Button>(); }

void ButtonControll::OnPointerDown(engine::PointerEventData&) {
  engine::Button* b = Btn();
  // With changeInteractable set, a press is accepted even on a disabled button, which is then
  // enabled below.
  if (!changeInteractable && !(b && b->interactable)) return;
  // Ignores further presses until a pointer-up arrives; leaving the button does not reset this
  // flag.
  if (!bPointerUp) return;
  if (b) b->SetInteractable(true);
  bPointerIn = true;
  bPointerUp = false;
  if (engine::Animator* a = Anim()) a->SetBool("bPointerIn", true);
}

void ButtonControll::OnPointerUp(engine::PointerEventData&) {
  bPointerIn = false;
  bPointerUp = true;
  if (engine::Animator* a = Anim()) a->SetBool("bPointerIn", false);
}

void ButtonControll::OnPointerExit(engine::PointerEventData&) {
  bPointerIn = false;
  engine::Animator* a = Anim();
  if (a) a->SetBool("bPointerIn", false);
  if (changeInteractable) {
    // The button stays disabled after the pointer leaves, until the next accepted press enables
    // it.
    if (engine::Button* b = Btn()) b->SetInteractable(false);
    if (a) a->SetTrigger("Highlighted");
  }
}

void ButtonSelectTool::AddStar(int value) {
  if (value < 1 || value > 5) return;
  // The value is the star's number, not an increment: AddStar(3) lights Star3 and leaves Star1 and
  // Star2 as they are.
  stars = value;
  if (engine::GameObject* star = gameObject()->FindChild("HolderStars/Star" + std::to_string(value)))
    if (auto* a = star->GetComponent<engine::Animator>()) a->SetBool("starAchieved", true);
  if (SoundManager* s = SoundManager::Instance()) {
    // Stopped first so that stars earned in quick succession restart the sound.
    s->Stop_Sound(s->Star.Get());
    s->Play_Sound(s->Star.Get());
  }
  if (value == 5) {
    if (engine::Animator* a = Anim()) a->SetTrigger("ActionComplete");
    if (engine::Button* b = Btn()) b->SetInteractable(false);
    // A finished tool keeps its button dead: a press no longer re-arms it.
    changeInteractable = false;
  }
}

void ButtonSelectTool::ResetAllStars() {
  stars = 0;
  for (int i = 1; i <= 5; ++i)
    if (engine::GameObject* star = gameObject()->FindChild("HolderStars/Star" + std::to_string(i)))
      if (auto* a = star->GetComponent<engine::Animator>()) a->SetBool("starAchieved", false);
  // Undoes the lock set at five stars; without it a press could not re-arm the button after the
  // pointer had left.
  changeInteractable = true;
  if (engine::Button* b = Btn()) b->SetInteractable(true);
}

}  // namespace bramblet
