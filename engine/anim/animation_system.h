#pragma once
// AnimationSystem: the engine system (order 300) that runs, in the frame's animation phase,
// the tweens, then every enabled Animator, then every playing ParticleSystem. Animators and
// particle systems enrol themselves while they are enabled on an active object; the lists
// hold no ownership and tolerate enrolment changes while they are being walked (a callback
// may create, hide or destroy others).

#include <cstddef>
#include <vector>

#include "engine/anim/tween_runner.h"
#include "engine/core/game_object.h"  // before engine.h, whose Instantiate<T> needs it complete
#include "engine/core/engine.h"

namespace engine {

class Animator;
class ParticleSystem;

// A list of enrolled components; T has a `std::size_t rosterSlot` the list maintains.
template <class T> class Roster {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void Add(T* item) {
    if (item->rosterSlot != kNone) return;
    item->rosterSlot = items_.size();
    items_.push_back(item);
  }
  void Remove(T* item) {
    if (item->rosterSlot == kNone || item->rosterSlot >= items_.size() || items_[item->rosterSlot] != item) return;
    items_[item->rosterSlot] = nullptr;
    item->rosterSlot = kNone;
    holes_ = true;
  }
  // Walks the list by index: items added meanwhile are visited too, removed ones skipped.
  template <class F> void ForEach(F&& f) {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (T* item = items_[i]) f(item);
    Compact();
  }
  std::size_t size() const { return items_.size(); }

 private:
  void Compact() {
    if (!holes_) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r)
      if (T* item = items_[r]) {
        item->rosterSlot = w;
        items_[w++] = item;
      }
    items_.resize(w);
    holes_ = false;
  }
  std::vector<T*> items_;
  bool holes_ = false;
};

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;

  // The system of the running engine, or null.
  static AnimationSystem* Current();

  void Animate() override;

  TweenRunner& tweens() { return tweens_; }
  void Enrol(Animator* animator);
  void Withdraw(Animator* animator);
  void Enrol(ParticleSystem* particles);
  void Withdraw(ParticleSystem* particles);

 private:
  TweenRunner tweens_;
  Roster<Animator> animators_;
  Roster<ParticleSystem> particles_;
  AnimationSystem* previous_ = nullptr;
};

}  // namespace engine
