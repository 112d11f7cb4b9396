#pragma once
// SoundSettings: the sound and music switches of the settings pop-up. Its operations are bound
// to the pop-up's buttons; each switch shows an "off" marker (the Image of the object
// "SoundOnOff" or "MusicOnOff", looked up under the pop-up first, then in the scene) while it
// is off. The choice is stored under "SoundOn" and "MusicOn" and saved at once, so it survives
// a restart. The switches themselves are SoundManager's musicOn / soundOn.

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace bramblet {

class SoundSettings : public engine::Component {
 public:
  // Reads "MusicOn" and "SoundOn" (default 1) and shows each marker exactly when its switch is
  // off. Also runs each time the pop-up is shown.
  void InitialiseSoundSettings();
  // Turns sound off (mute every car-wash player) or on (unmute, click), then stores and saves.
  void SoundOnOff();
  // Click; turns the car-wash music off (fade out) or on, then stores and saves.
  void MusicOnOff();
  // The pop-up's close button: click, then the pop-up closes the way its manager closes it.
  void ClosePopUp();

  void OnEnable() override;

 private:
  engine::Image* Marker(const char* name) const;
  void ShowMarker(const char* name, bool show) const;
  static void Store();
};

}  // namespace bramblet
