/*
 * Supplies the shared toggle logic with the colouring book's music player and acts on the new mute
 * state when the button is tapped.
 */
#include "games/colouring/tintwell_music_toggle.h"

#include "games/colouring/tintwell_audio_clips.h"
#include "games/colouring/tintwell_audio_sources.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Tintwell {

using engine::AudioSource;

AudioSource* MusicToggle::MusicPlayer() const {
  AudioSources* sources = AudioSources::Instance();
  return sources ? sources->MusicAudioSource() : nullptr;
}

void MusicToggle::ToggleMusic() {
  if (AudioSource* music = InvertMusicMute()) {
    // The mute is already inverted here, so this is the new state. PlayBackgroundMusic tests the
    // same flag and would do nothing if it were called before the change.
    if (music->mute) {
      music->Pause();
    } else if (AudioClips* clips = AudioClips::Instance()) {
      clips->PlayBackgroundMusic();
    } else {
      music->Play();  // no clip service: whatever clip the player holds
    }
  }
  // Outside the test, so the picture is refreshed even when there was no player to switch.
  ShowSprite();
}

BRAMBLET_REGISTER(MusicToggle, "Tintwell.MusicToggle", engine::Component) {
  t.Field("musicOn", &MusicToggle::musicOn);
  t.Field("musicOff", &MusicToggle::musicOff);
  t.Field("musicButton", &MusicToggle::musicButton);
  t.Method("ToggleMusic", &MusicToggle::ToggleMusic);
}

}  // namespace Tintwell
