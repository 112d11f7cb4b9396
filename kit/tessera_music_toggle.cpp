/*
 * Connects the music button to the kids-side player: click, invert the mute, start or pause, then
 * redraw.
 */
#include "kit/tessera_music_toggle.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_audio_sources.h"

namespace Tessera {

using engine::AudioSource;

AudioSource* MusicToggle::MusicPlayer() const {
  AudioSources* sources = AudioSources::Instance();
  return sources ? sources->MusicAudioSource() : nullptr;
}

void MusicToggle::ToggleMusic() {
  // Comes before the inversion, so the click is judged by the old "SoundOn": it can be heard when
  // switching off, but not when switching on from 0.
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  if (AudioSource* music = InvertMusicMute()) {
    if (AudioClips* clips = AudioClips::Instance()) clips->PlayBackgroundMusic();
    // PlayBackgroundMusic does nothing while muted, so pausing is done here. The other branch
    // covers a player that is still silent, for instance when there is no AudioClips service.
    if (music->mute) music->Pause();
    else if (!music->isPlaying()) music->Play();
  }
  ShowSprite();
}

BRAMBLET_REGISTER(MusicToggle, "Tessera.MusicToggle", engine::Component) {
  t.Field("musicOn", &MusicToggle::musicOn);
  t.Field("musicOff", &MusicToggle::musicOff);
  t.Field("musicButton", &MusicToggle::musicButton);
  t.Method("ToggleMusic", &MusicToggle::ToggleMusic);
}

}  // namespace Tessera
