/*
 * Starts, pauses and plays the colouring book's clips on the players of the AudioSources service,
 * which is looked up at each call and may be absent. Awake has to run before Start, because it
 * finds out whether this object is a copy that must leave the music alone.
 */
#include "games/colouring/tintwell_audio_clips.h"

#include "kit/hub_music.h"

#include "games/colouring/tintwell_audio_sources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type_builder.h"

namespace Tintwell {

using engine::AudioSource;

void AudioClips::Awake() { isCopy_ = !ClaimInstance(); }

void AudioClips::Start() {
  if (isCopy_) return;
  PlayBackgroundMusic();
}

void AudioClips::OnDestroy() { ReleaseInstance(); }

void AudioClips::PlayPoppingBubbleSFX() {
  if (AudioSources* sources = AudioSources::Instance())
    sources->PlayEffectWhileUnmuted(sources->MusicAudioSource(), poppingBubble);
}

void AudioClips::PlayBackgroundMusic() {
  AudioSources* sources = AudioSources::Instance();
  AudioSource* music = sources ? sources->MusicAudioSource() : nullptr;
  // Leaving here while muted also spares the kids menu's song, which is paused only when this
  // music is really about to play.
  if (!music || music->mute) return;
  bramblet::PauseKidsMusic();  // one song at a time: the kids menu's waits while this one plays
  music->clip = backgroundMusic;
  music->Play();
}

void AudioClips::PauseBackgroundMusic() {
  AudioSources* sources = AudioSources::Instance();
  // PauseSong is handed null when there is no service.
  bramblet::PauseSong(sources ? sources->MusicAudioSource() : nullptr);
}

BRAMBLET_REGISTER(AudioClips, "Tintwell.AudioClips", engine::Component) {
  t.Field("backgroundMusic", &AudioClips::backgroundMusic);
  t.Field("poppingBubble", &AudioClips::poppingBubble);
  t.Method("PlayPoppingBubbleSFX", &AudioClips::PlayPoppingBubbleSFX);
  t.Method("PlayBackgroundMusic", &AudioClips::PlayBackgroundMusic);
}

}  // namespace Tintwell
