/*
 * Passes trigger names on to an Animator that is looked up once, in Awake; with no animator, Fire
 * does nothing.
 */
#include "showcase/animator_trigger.h"

#include "engine/anim/animator.h"
#include "engine/reflect/type_builder.h"

namespace bramblet::gallery {

void AnimatorTrigger::Awake() {
  // An animator already set wins over the one on this object.
  if (!animator) animator = GetComponent<engine::Animator>();
}

void AnimatorTrigger::Fire(std::string trigger) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

BRAMBLET_REGISTER(AnimatorTrigger, "Gallery.AnimatorTrigger", engine::Component) {
  t.Field("animator", &AnimatorTrigger::animator);
  t.Method("Fire", &AnimatorTrigger::Fire);
}

}  // namespace bramblet::gallery
