/*
 * Runs the frame's tweens, animators and particle systems in that order, and publishes the newest
 * living system through gCurrent so that components can enrol themselves without being handed the
 * engine.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/time.h"

namespace engine {
namespace {

AnimationSystem* gCurrent = nullptr;

[[maybe_unused]] const bool systemRegistered = [] {
  RegisterEngineSystem({"anim", 300, [](Engine& e) { return std::make_unique<AnimationSystem>(e); }});
  return true;
}();

}  // namespace

AnimationSystem::AnimationSystem(Engine&) : previous_(gCurrent) { gCurrent = this; }

AnimationSystem::~AnimationSystem() {
  // The system that was current when this one was built takes over again; if a newer one is
  // current, it stays.
  if (gCurrent == this) gCurrent = previous_;
}

AnimationSystem* AnimationSystem::Current() { return gCurrent; }

void AnimationSystem::Enrol(Animator* animator) { animators_.Add(animator); }
void AnimationSystem::Withdraw(Animator* animator) { animators_.Remove(animator); }
void AnimationSystem::Enrol(ParticleSystem* particles) { particles_.Add(particles); }
void AnimationSystem::Withdraw(ParticleSystem* particles) { particles_.Remove(particles); }

void AnimationSystem::Animate() {
  tweens_.Step();
  animators_.ForEach([](Animator* a) {
    // The clock is picked on each call, so a changed updateMode counts from the next Animate.
    a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  });
  particles_.ForEach([](ParticleSystem* p) { p->Step(); });
}

}  // namespace engine
