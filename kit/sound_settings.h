#pragma once
// SoundSettings: the sound and music switches of the settings pop-up. Its operations are bound
// to the pop-up's buttons; each switch shows an "off" marker (the Image of the object
// "SoundOnOff" or "MusicOnOff", looked up under the pop-up first, then in the scene) while it
// is off. The choice is stored under "SoundOn" and "MusicOn" and saved at once, so it survives
// a restart. The switches themselves are SoundManager's musicOn / soundOn.
//
// They are the parents' switches: the first one tapped after the pop-up opens waits behind the
// parental gate (kit/parental_gate.h); once passed, both stay free until the pop-up closes.
// The pop-up's other parents' switches (kit/parent_switch.h) share that one passing through
// BehindGate.

#include <functional>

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
  // Behind the gate: turns sound off (mute every car-wash player) or on (unmute, click), then
  // stores and saves.
  void SoundOnOff();
  // Behind the gate: click; turns the car-wash music off (fade out) or on, then stores and saves.
  void MusicOnOff();
  // The pop-up's close button: click, then the pop-up closes the way its manager closes it.
  void ClosePopUp();

  // Runs `change` at once while the gate was passed for this showing of the pop-up, else once
  // it is passed (and then the pop-up stays unlocked); a cancelled gate drops it.
  void BehindGate(std::function<void()> change);

  void OnEnable() override;

 private:
  void ToggleSound();
  void ToggleMusic();
  engine::Image* Marker(const char* name) const;
  void ShowMarker(const char* name, bool show) const;
  static void Store();
  bool unlocked_ = false;  // the gate was passed since the pop-up was last shown
};

}  // namespace bramblet
