#pragma once
// Tessera.Ballon: the tap behaviour of a win-screen floater. A balloon pops (its animation's
// "play" flag cleared, the pop sound, gone after 0.95 s); a bubble or a rocket shows the pop
// effect of its colour where it is at the tap, hides its picture and is gone 0.3 s later. Each
// floater pops once; further taps do nothing.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace Tessera {

class Ballon : public engine::Component {
 public:
  void ballon();
  void bubbleEffect();
  void rocketEffect();

  bool popped() const { return popped_; }

 private:
  engine::Routine ClearPlayLater();
  engine::Routine HideEffectLater(engine::Handle<engine::GameObject> effect);
  void ShowEffect(engine::GameObject* effect);
  bool Claim();
  bool popped_ = false;
};

}  // namespace Tessera
