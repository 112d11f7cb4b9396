#pragma once
// Letterwood.StarsEffect: makes a copy of `starsEffectPrefab` (a burst of little stars,
// Letterwood.StarsBurst) at this object's x and y, at z = starEffectZPosition, under
// `starsEffectParent` (the scene's root when unset), turned half a turn about the vertical
// axis: in this 2D engine that is a mirror image in x, so the burst flies out the other way
// round. `starsEffectSound` plays with it through the book's effects player (nothing at volume
// 0 or with the sound off).
//
// Nothing in the tracing logic calls CreateStarsEffect: the win dialog's animation does, as
// the dialog lands (an animation event), and each lit star's animation does at its peak.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace Letterwood {

class StarsEffect : public engine::Component {
 public:
  std::shared_ptr<engine::Prefab> starsEffectPrefab;
  float starEffectZPosition = -5;
  engine::Handle<engine::Transform> starsEffectParent;
  std::shared_ptr<engine::AudioClip> starsEffectSound;

  // The copy made (null without a prefab).
  engine::GameObject* CreateStarsEffect();
};

}  // namespace Letterwood
