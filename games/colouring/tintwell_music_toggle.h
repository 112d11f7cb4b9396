#pragma once
// Tintwell.MusicToggle: the colouring book's music button. Its picture shows musicOn while the
// colouring music player is not muted and musicOff while it is; at start a fresh install stores
// "SoundOn" = 1 and a stored 0 mutes the player (bramblet::MusicToggleBase). Toggling writes the
// shared key "SoundOn" (1 when now unmuted, else 0), so the colouring and kids-side effects
// follow at once and the car-wash sounds at the next start of the app.

#include "kit/two_player_audio.h"

namespace Tintwell {

class MusicToggle : public bramblet::MusicToggleBase {
 public:
  // Inverts the music player's mute and stores "SoundOn"; when now unmuted the background music
  // starts from the beginning, when muted the player pauses; shows the matching picture. Makes
  // no button sound of its own.
  void ToggleMusic();

 protected:
  engine::AudioSource* MusicPlayer() const override;
};

}  // namespace Tintwell
