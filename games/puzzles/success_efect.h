#pragma once
// Tessera.SuccessEfect: launches the win screen's floaters: one kind picked at random (balloons,
// soap bubbles or rockets), seven waves a second apart, three objects a wave, rising from
// below the screen to well above it. It also holds the six pop effects the floaters show.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace Tessera {

class SuccessEfect : public engine::Component {
 public:
  static inline engine::Handle<SuccessEfect> instance;  // the first one started

  std::shared_ptr<engine::Prefab> ballonPrefb, blueBallonPrefb, purpleBallonPrefb;
  std::shared_ptr<engine::Prefab> redBubblePrefb, blueBubblePrefb, purpleBubblePrefb;
  std::shared_ptr<engine::Prefab> redRocketPrefb, blueRocketPrefb, purpleRocketPrefb;
  engine::Handle<engine::GameObject> Canvas;  // parent of the floaters
  engine::Handle<engine::GameObject> bubbleEffect, blueBubbleEffect, purpleBubbleEffect;
  engine::Handle<engine::GameObject> rocketEffect, blueRocketEffect, purpleRocketEffect;

  enum class Kind { Balloons = 0, Bubbles = 1, Rockets = 2 };
  static constexpr int kWaves = 7;

  void VectoryAnima();
  // The kind picked by the last VectoryAnima (Balloons before any).
  Kind kind() const { return kind_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Wave(int num);
  void Launch(const std::shared_ptr<engine::Prefab>& prefab, const char* name, float offset, float seconds);
  Kind kind_ = Kind::Balloons;
};

}  // namespace Tessera
