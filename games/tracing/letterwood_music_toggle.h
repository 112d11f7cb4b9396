#pragma once
// Letterwood.MusicToggle: the tracing book's music button. It inverts the mute flag of the
// book's music player and shows musicOn / musicOff; unlike the other packages' toggles it
// stores nothing (the shared "SoundOn" switch is not touched).

#include "kit/two_player_audio.h"

namespace Letterwood {

class MusicToggle : public bramblet::MusicToggleBase {
 public:
  void ToggleMusic();
  void Start() override;

 protected:
  engine::AudioSource* MusicPlayer() const override;
};

}  // namespace Letterwood
