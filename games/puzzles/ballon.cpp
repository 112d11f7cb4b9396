/*
 * Makes a tapped balloon, bubble or rocket pop once and then removes its object. The three
 * registered handlers all pass through Claim first, which refuses a second tap. A balloon is left
 * to its animator and a delayed destroy. Bubbles and rockets pick an effect held by SuccessEfect
 * according to their object's name, show it through ShowEffect, and leave the clean-up to
 * HideEffectLater.
 */
#include "games/puzzles/ballon.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/puzzles/success_efect.h"
#include "kit/tessera_audio_clips.h"

namespace Tessera {

// Returns true for the first caller only, and callers must stop on false. The flag does the
// guarding; switching the button off merely adds to it, since an object may have no Button.
bool Ballon::Claim() {
  if (popped_) return false;
  popped_ = true;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = false;
  engine::Tween::Kill(gameObject());  // it stops where it was tapped
  engine::Log::Info("Tessera: ", gameObject()->name(), " popped");
  return true;
}

void Ballon::ballon() {
  if (!Claim()) return;
  // The flag is cleared after 0.05 s, well inside the 0.95 s the object still has to live.
  StartCoroutine(ClearPlayLater());
  if (AudioClips* clips = AudioClips::Instance()) clips->ExplodeSFX();
  engine::Engine::Current().Destroy(gameObject(), 0.95f);
}

engine::Routine Ballon::ClearPlayLater() {
  co_await engine::WaitForSeconds{0.05f};
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("play", false);
}

void Ballon::ShowEffect(engine::GameObject* effect) {
  // The effect is null when SuccessEfect is absent or the name matches no colour; the picture is
  // still hidden and the object still goes away.
  if (effect) {
    effect->transform()->SetPosition(transform()->position());
    effect->SetActive(true);
    effect->transform()->SetAsLastSibling();
  }
  // Only the picture is switched off, because HideEffectLater still has to run on this object.
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetEnabled(false);
}

void Ballon::bubbleEffect() {
  if (!Claim()) return;
  if (AudioClips* clips = AudioClips::Instance()) clips->bubbleSFX();
  SuccessEfect* s = SuccessEfect::instance.Get();
  engine::GameObject* effect = nullptr;
  const std::string& name = gameObject()->name();
  if (s) {
    // The match is on the exact object name, so a renamed bubble pops without an effect.
    if (name == "redbubble") effect = s->bubbleEffect.Get();
    else if (name == "bluebubble") effect = s->blueBubbleEffect.Get();
    else if (name == "purplebubble") effect = s->purpleBubbleEffect.Get();
  }
  ShowEffect(effect);
  StartCoroutine(HideEffectLater(effect));
}

void Ballon::rocketEffect() {
  if (!Claim()) return;
  if (AudioClips* clips = AudioClips::Instance()) clips->RocketSFX();
  SuccessEfect* s = SuccessEfect::instance.Get();
  engine::GameObject* effect = nullptr;
  const std::string& name = gameObject()->name();
  if (s) {
    if (name == "redrocket") effect = s->rocketEffect.Get();
    else if (name == "bluerocket") effect = s->blueRocketEffect.Get();
    else if (name == "purplerocket") effect = s->purpleRocketEffect.Get();
  }
  ShowEffect(effect);
  StartCoroutine(HideEffectLater(effect));
}

// Takes a handle because the effect may be gone after the wait; Get is then null and the hiding is
// skipped, but the floater is destroyed either way.
engine::Routine Ballon::HideEffectLater(engine::Handle<engine::GameObject> effect) {
  co_await engine::WaitForSeconds{0.3f};
  if (engine::GameObject* e = effect.Get()) e->SetActive(false);
  engine::Engine::Current().Destroy(gameObject());
}

BRAMBLET_REGISTER(Ballon, "Tessera.Ballon", engine::Component) {
  t.Method("ballon", &Ballon::ballon);
  t.Method("bubbleEffect", &Ballon::bubbleEffect);
  t.Method("rocketEffect", &Ballon::rocketEffect);
}

}  // namespace Tessera
