#include "games/tracing/letterwood_audio_sources.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type_builder.h"
#include "games/tracing/tracing_book.h"
#include "kit/hub_music.h"

namespace Letterwood {

void AudioSources::Awake() {
  if (!ClaimInstance()) {
    // A copy in a scene of the book: gone at the end of the frame. Coming back into the book
    // (from the kids menu) brings the book's song back.
    if (AudioSources* live = Instance()) live->ResumeBookSong();
    return;
  }
  audioSources = bramblet::CollectAudioSources(gameObject());
  bramblet::ApplyStoredVolumes(MusicAudioSource(), SFXAudioSource());
}

void AudioSources::Start() {
  if (Instance() == this) ResumeBookSong();
}

void AudioSources::ResumeBookSong() {
  // One song at a time: the kids menu's song rests while the book plays its own.
  bramblet::PauseKidsMusic();
  engine::AudioSource* music = MusicAudioSource();
  if (!music) return;
  if (!music->clip && backgroundMusic) music->clip = backgroundMusic;
  bramblet::ResumeSong(music);
}

void AudioSources::PauseBookSong() { bramblet::PauseSong(MusicAudioSource()); }

void AudioSources::OnDestroy() { ReleaseInstance(); }

bool AudioSources::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
  // A "one shot audio" object at the scene origin, at the effects player's volume.
  engine::AudioSource* sfx = SFXAudioSource();
  if (!clip || !sfx || !TracingSoundOn() || sfx->volume <= 0) return false;
  return engine::AudioSource::PlayClipAtPoint(clip, {0, 0, 0}, sfx->volume) != nullptr;
}

void AudioSources::PlayBubbleSFX() { PlayOneShot(bubbleSFX); }

BRAMBLET_REGISTER(AudioSources, "Letterwood.AudioSources", engine::Component) {
  t.Field("bubbleSFX", &AudioSources::bubbleSFX);
  t.Field("backgroundMusic", &AudioSources::backgroundMusic);
  t.Method("PlayBubbleSFX", &AudioSources::PlayBubbleSFX);
}

}  // namespace Letterwood
