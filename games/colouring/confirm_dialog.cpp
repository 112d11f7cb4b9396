/*
 * Shows and hides the dialog and its dimming layer, pairing each animator change with a switch of
 * the CanvasGroup that catches presses. ConfirmDialog drives the layer's animator itself and does
 * not go through WhiteArea, which does the same for the layer alone. ConfirmDialog::Start finds
 * the layer, so Show and Hide reach its CanvasGroup only after that; whatever is missing is
 * skipped.
 */
#include "games/colouring/confirm_dialog.h"
#include "games/colouring/object_names.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/run_state.h"

namespace Tintwell {

WhiteArea::State& WhiteArea::state() { return engine::RunState<State>(); }
namespace {

// A shown layer catches presses so nothing behind it can be coloured or pressed.
void CatchPresses(engine::GameObject* go, bool on) {
  if (!go) return;
  if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
    group->blocksRaycasts = on;
    group->interactable = on;
  }
}

}  // namespace

void ConfirmDialog::Start() {
  if (!animator.Get()) animator = GetComponent<engine::Animator>();
  // An assigned animator decides which object is the layer; the search by name is the fallback.
  // The object is kept separately in whiteArea_, so its presses can be switched even when it has
  // no animator.
  engine::GameObject* area = whiteAreaAnimator.Get() ? whiteAreaAnimator->gameObject() : engine::GameObject::Find(names::kWhiteArea);
  if (area && !whiteAreaAnimator.Get()) whiteAreaAnimator = area->GetComponent<engine::Animator>();
  whiteArea_ = area;
  // A dialog authored as visible keeps its CanvasGroup settings as they are; Start does not call
  // Show for it.
  if (!visible) {
    CatchPresses(gameObject(), false);
    CatchPresses(area, false);
  }
}

void ConfirmDialog::Show() {
  visible = true;
  if (engine::Animator* a = whiteAreaAnimator.Get()) a->SetTrigger("Running");
  CatchPresses(whiteArea_.Get(), true);
  if (engine::Animator* a = animator.Get()) {
    // The opposite flag is lowered before the new one is raised, so On and Off are not left set
    // together; Hide mirrors this.
    a->SetBool("Off", false);
    a->SetTrigger("On");
  }
  CatchPresses(gameObject(), true);
}

void ConfirmDialog::Hide() {
  visible = false;
  if (engine::Animator* a = whiteAreaAnimator.Get()) a->SetBool("Running", false);
  CatchPresses(whiteArea_.Get(), false);
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("On", false);
    a->SetTrigger("Off");
  }
  CatchPresses(gameObject(), false);
}

void WhiteArea::Awake() {
  // The animator is shared: a later WhiteArea leaves it alone while it still exists, and its Show
  // and Hide then animate the first one but switch presses on their own object.
  if (!state().animatorInstance.Get()) state().animatorInstance = GetComponent<engine::Animator>();
  CatchPresses(gameObject(), false);  // it starts hidden
}

void WhiteArea::Show() {
  if (engine::Animator* a = state().animatorInstance.Get()) a->SetTrigger("Running");
  CatchPresses(gameObject(), true);
}

void WhiteArea::Hide() {
  if (engine::Animator* a = state().animatorInstance.Get()) a->SetBool("Running", false);
  CatchPresses(gameObject(), false);
}

BRAMBLET_REGISTER(ConfirmDialog, "Tintwell.ConfirmDialog", engine::Component) {
  t.Field("animator", &ConfirmDialog::animator);
  t.Field("visible", &ConfirmDialog::visible);
  t.Field("whiteAreaAnimator", &ConfirmDialog::whiteAreaAnimator);
  t.Method("Show", &ConfirmDialog::Show);
  t.Method("Hide", &ConfirmDialog::Hide);
}

BRAMBLET_REGISTER(WhiteArea, "Tintwell.WhiteArea", engine::Component) {
  t.Method("Show", &WhiteArea::Show);
  t.Method("Hide", &WhiteArea::Hide);
}

}  // namespace Tintwell
