#pragma once
// Gallery.AnimatorTrigger: lets a button fire a trigger of an Animator by name (animators take
// their parameters from code, so content needs a small bridge):
//   "onClick": [{"target": "Mascot", "method": "Fire", "arg": "tJump"}]

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace bramblet::gallery {

class AnimatorTrigger : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;  // this object's Animator when unset

  // Sets the trigger on the animator (unknown names are logged by the animator).
  void Fire(std::string trigger);

  void Awake() override;
};

}  // namespace bramblet::gallery
