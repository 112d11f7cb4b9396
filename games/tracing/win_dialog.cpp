/*
 * Raises and clears animator flags for the win dialog, the confirmation dialogs and the veil
 * behind them; the motion itself belongs to the animators. FadeStars starts one coroutine that
 * reads the timer's progress and lights the stars in turn, and that coroutine starts another for
 * each star's sparkles. Hide ends them before it clears the flags they set. The veil is driven
 * through static calls that share one animator handle in the run state, filled when an Area wakes
 * and emptied when its owner is destroyed.
 */
#include "games/tracing/win_dialog.h"

#include "engine/audio/audio_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"
#include "games/tracing/letterwood_audio_sources.h"
#include "games/tracing/timer.h"

namespace Letterwood {

namespace {
constexpr float kStarInterval = 0.5f;  // seconds between the stars, and before a star's sparkles

// Gives null as soon as the star, its child or the particle system is missing, so callers test
// just the result.
engine::ParticleSystem* EffectOf(const engine::Handle<engine::Animator>& star) {
  engine::Animator* a = star.Get();
  engine::Transform* effect = a ? a->transform()->Find("Effect") : nullptr;
  return effect ? effect->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

void WinDialog::Awake() {
  if (!WinDialogAnimator) WinDialogAnimator = GetComponent<engine::Animator>();
}

void WinDialog::Show() {
  if (engine::Animator* a = WinDialogAnimator.Get()) a->SetBool("Running", true);
}

void WinDialog::FadeStars() { StartCoroutine(FadeStarsRoutine()); }

engine::Routine WinDialog::FadeStarsRoutine() {
  Timer* t = timer.Get();
  Progress* progress = t ? t->progress.Get() : nullptr;
  // Without a timer or progress the child still gets one star. The count is read once, before the
  // first wait, so later progress changes don't affect a sequence under way.
  starsNumber = progress ? progress->starsNumber : StarsNumber::ONE;
  const engine::Handle<engine::Animator> stars[] = {firstStarFading, secondStarFading, thirdStarFading};
  // This bounds the index into the three-element array, so the enum value must cast to 0, 1 or 2;
  // a cast value of 2 gives three passes.
  const int earned = static_cast<int>(starsNumber) + 1;
  for (int i = 0; i < earned; ++i) {
    if (AudioSources* sources = AudioSources::Instance()) sources->PlayOneShot(starSoundEffect);
    if (engine::Animator* a = stars[i].Get()) a->SetBool("Running", true);
    // Runs beside this loop instead of being awaited. With three stars they light at about 0, 0.5
    // and 1 second, and their sparkles follow at about 0.5, 1 and 1.5.
    StartCoroutine(ShowEffect(stars[i]));
    co_await engine::WaitForSeconds{kStarInterval};
  }
}

// The handle is taken by value because the array it comes from lives in FadeStarsRoutine and goes
// away when that routine ends.
engine::Routine WinDialog::ShowEffect(engine::Handle<engine::Animator> star) {
  co_await engine::WaitForSeconds{kStarInterval};
  if (engine::ParticleSystem* effect = EffectOf(star)) effect->Emit(100);
}

void WinDialog::Hide() {
  // Must come first: a star routine still waiting would otherwise set "Running" again, or emit
  // sparkles, after the dialog was cleared.
  StopAllCoroutines();
  if (engine::Animator* a = WinDialogAnimator.Get()) a->SetBool("Running", false);
  for (const auto& star : {firstStarFading, secondStarFading, thirdStarFading}) {
    if (engine::Animator* a = star.Get()) a->SetBool("Running", false);
    if (engine::ParticleSystem* effect = EffectOf(star)) effect->Stop();
  }
}

void WinDialog::SetLevelTitle(const std::string& title) {
  // An empty title leaves the text already shown in place.
  if (engine::Text* t = levelTitle.Get(); t && !title.empty()) t->SetText(title);
}

void Dialog::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!whiteAreaAnimator)
    if (engine::GameObject* area = engine::GameObject::Find("WhiteArea")) whiteAreaAnimator = area->GetComponent<engine::Animator>();
}

void Dialog::Show() {
  visible = true;
  if (engine::Animator* w = whiteAreaAnimator.Get()) w->SetBool("Running", true);
  if (engine::Animator* a = animator.Get()) {
    // The opposite flag is cleared first, so "On" and "Off" are not both set by this switch. Hide
    // does the same in reverse.
    a->SetBool("Off", false);
    a->SetBool("On", true);
  }
}

void Dialog::Hide() {
  visible = false;
  if (engine::Animator* w = whiteAreaAnimator.Get()) w->SetBool("Running", false);
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("On", false);
    a->SetBool("Off", true);
  }
}

void Area::Awake() {
  // A later Area finds the slot filled and leaves it alone.
  if (!areaAnimator_()) areaAnimator_() = GetComponent<engine::Animator>();
}

void Area::OnEnable() {
  // Works on this object's own animator, not the shared one, so an Area that doesn't hold the slot
  // is reset too.
  if (engine::Animator* a = GetComponent<engine::Animator>()) a->SetBool("Running", false);
}

void Area::OnDestroy() {
  // Only the Area whose animator is in the slot empties it; destroying another one must not cut
  // off Show and Hide. Once it is empty, the next Area to wake can claim it.
  if (areaAnimator_().Get() == GetComponent<engine::Animator>()) areaAnimator_().Reset();
}

void Area::Show() {
  if (engine::Animator* a = areaAnimator_().Get()) a->SetBool("Running", true);
}

void Area::Hide() {
  if (engine::Animator* a = areaAnimator_().Get()) a->SetBool("Running", false);
}

BRAMBLET_REGISTER(WinDialog, "Letterwood.WinDialog", engine::Component) {
  t.Field("starSoundEffect", &WinDialog::starSoundEffect);
  t.Field("WinDialogAnimator", &WinDialog::WinDialogAnimator);
  t.Field("firstStarFading", &WinDialog::firstStarFading);
  t.Field("secondStarFading", &WinDialog::secondStarFading);
  t.Field("thirdStarFading", &WinDialog::thirdStarFading);
  t.Field("levelTitle", &WinDialog::levelTitle);
  t.Field("timer", &WinDialog::timer);
  t.Method("Show", &WinDialog::Show);
  t.Method("Hide", &WinDialog::Hide);
  t.Method("FadeStars", &WinDialog::FadeStars);
}

BRAMBLET_REGISTER(Dialog, "Letterwood.Dialog", engine::Component) {
  t.Field("animator", &Dialog::animator);
  t.Field("visible", &Dialog::visible);
  t.Field("whiteAreaAnimator", &Dialog::whiteAreaAnimator);
  t.Method("Show", &Dialog::Show);
  t.Method("Hide", &Dialog::Hide);
}

BRAMBLET_REGISTER(Area, "Letterwood.Area", engine::Component) {}

}  // namespace Letterwood
