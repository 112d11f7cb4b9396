#include "games/tracing/letterwood_audio_sources.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type_builder.h"
#include "games/tracing/tracing_book.h"
#include "kit/hub_music.h"

namespace Letterwood {

void AudioSources::Awake() {
  if (!ClaimInstance()) return;  // a copy: gone at the end of the frame
  audioSources = bramblet::CollectAudioSources(gameObject());
  bramblet::ApplyStoredVolumes(MusicAudioSource(), SFXAudioSource());
}

void AudioSources::Start() {
  if (Instance() != this) return;
  // One song at a time: the kids menu's song rests while the book plays its own.
  bramblet::PauseKidsMusic();
  engine::AudioSource* music = MusicAudioSource();
  if (music && backgroundMusic) {
    music->clip = backgroundMusic;
    if (!music->mute) music->Play();
  }
}

void AudioSources::OnDestroy() { ReleaseInstance(); }

bool AudioSources::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* sfx = SFXAudioSource();
  if (!clip || !sfx || !TracingSoundOn() || sfx->volume <= 0) return false;
  sfx->PlayOneShot(clip, 1.0f);
  return true;
}

void AudioSources::PlayBubbleSFX() { PlayOneShot(bubbleSFX); }

BRAMBLET_REGISTER(AudioSources, "Letterwood.AudioSources", engine::Component) {
  t.Field("bubbleSFX", &AudioSources::bubbleSFX);
  t.Field("backgroundMusic", &AudioSources::backgroundMusic);
  t.Method("PlayBubbleSFX", &AudioSources::PlayBubbleSFX);
}

}  // namespace Letterwood
