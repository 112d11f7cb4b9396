#pragma once
// Tessera.MusicToggle: the music button of the kids side. Its picture shows musicOn while the
// kids-side music player is not muted and musicOff while it is. Toggling writes the shared key
// "SoundOn" (1 when now unmuted, else 0): the kids side's effects follow at once, the car-wash
// sounds only at the next start of the app (SoundManager reads the key when it starts).

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Tessera {

class MusicToggle : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> musicOn;
  std::shared_ptr<engine::Sprite> musicOff;
  engine::Handle<engine::Image> musicButton;  // the button's image (this object's when unset)

  // Button sound; inverts the music player's mute; stores "SoundOn"; starts the background
  // music (plays when unmuted, pauses when muted); shows the matching picture.
  void ToggleMusic();

  void Start() override;

 private:
  void ShowSprite();
};

}  // namespace Tessera
