#pragma once
// Tessera.MusicToggle: the music button of the kids side. Its picture shows musicOn while the
// kids-side music player is not muted and musicOff while it is. Toggling writes the shared key
// "SoundOn" (1 when now unmuted, else 0): the kids side's effects follow at once, the car-wash
// sounds only at the next start of the app (SoundManager reads the key when it starts).

#include "kit/two_player_audio.h"

namespace Tessera {

// The fields (musicOn, musicOff, musicButton), the start and the picture are
// bramblet::MusicToggleBase's.
class MusicToggle : public bramblet::MusicToggleBase {
 public:
  // Button sound; inverts the music player's mute; stores "SoundOn"; starts the background
  // music (plays when unmuted, pauses when muted); shows the matching picture.
  void ToggleMusic();

 protected:
  engine::AudioSource* MusicPlayer() const override;
};

}  // namespace Tessera
