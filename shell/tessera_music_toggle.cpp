/*
 * Keeps the music player's mute, the stored "SoundOn" and the button's picture in step. Start
 * carries the stored choice to the player, ToggleMusic changes the player and stores the result,
 * and both end by drawing the picture from the player's mute.
 */
#include "shell/tessera_music_toggle.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "shell/tessera_audio_clips.h"
#include "shell/tessera_audio_sources.h"

namespace Tessera {

using engine::AudioSource;
using engine::Settings;

namespace {
AudioSource* MusicPlayer() {
  AudioSources* sources = AudioSources::Instance();
  return sources ? sources->MusicAudioSource() : nullptr;
}
}  // namespace

void MusicToggle::Start() {
  if (!musicButton) musicButton = GetComponent<engine::Image>();
  // Must come before the check below, so that a first run counts as sound on.
  if (!Settings::HasKey("SoundOn")) Settings::SetInt("SoundOn", 1);
  if (AudioSource* music = MusicPlayer(); music && Settings::GetInt("SoundOn") == 0) music->mute = true;
  ShowSprite();
}

void MusicToggle::ToggleMusic() {
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  AudioSource* music = MusicPlayer();
  if (music) {
    music->mute = !music->mute;
    // A press while unmuted mutes the player and stores 0, which the next Start reads to mute it
    // again.
    Settings::SetInt("SoundOn", music->mute ? 0 : 1);
    if (AudioClips* clips = AudioClips::Instance()) clips->PlayBackgroundMusic();
    // Comes after PlayBackgroundMusic, so a muted player ends up paused; music already playing is
    // not started again.
    if (music->mute) music->Pause();
    else if (!music->isPlaying()) music->Play();
  }
  ShowSprite();
}

void MusicToggle::ShowSprite() {
  engine::Image* image = musicButton.Get();
  AudioSource* music = MusicPlayer();
  if (!image || !music) return;
  image->sprite = music->mute ? musicOff : musicOn;
}

BRAMBLET_REGISTER(MusicToggle, "Tessera.MusicToggle", engine::Component) {
  t.Field("musicOn", &MusicToggle::musicOn);
  t.Field("musicOff", &MusicToggle::musicOff);
  t.Field("musicButton", &MusicToggle::musicButton);
  t.Method("ToggleMusic", &MusicToggle::ToggleMusic);
}

}  // namespace Tessera
