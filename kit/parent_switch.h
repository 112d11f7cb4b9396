#pragma once
// ParentSwitch: one row of the "for parents" group of the settings pop-up, an on / off switch
// over a settings key (1 on, 0 off; `defaultOn` while the key was never stored). The games read
// these keys from the store when they open, so a change applies the next time a game opens.
//
// A tap asks the parental gate first. The row shares the passing with the pop-up's sound
// switches (SoundSettings::BehindGate of the nearest SoundSettings above it): once a grown-up
// has passed, every switch of the pop-up stays free until the pop-up closes. A row outside such
// a pop-up asks the gate for every change. The choice is stored and saved at once.
//
// The switch shows `onSprite` or `offSprite` on its Image (this object's when `image` is unset).

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace bramblet {

class ParentSwitch : public engine::Component {
 public:
  std::string key;
  bool defaultOn = false;
  std::shared_ptr<engine::Sprite> onSprite, offSprite;
  engine::Handle<engine::Image> image;

  // The stored state (defaultOn when the key is missing or empty).
  bool isOn() const;
  // The row's button: behind the gate, flips the key, saves, clicks and shows the new state.
  void Toggle();
  // Shows the stored state; also runs each time the pop-up is shown.
  void Show();

  void Awake() override;
  void OnEnable() override;

 private:
  void Flip();
};

}  // namespace bramblet
