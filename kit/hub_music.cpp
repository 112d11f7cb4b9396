/*
 * Pauses and resumes the two background songs through their services, looking each service up at
 * the time of the call and doing nothing when it is absent.
 */
#include "kit/hub_music.h"

#include "engine/audio/audio_source.h"
#include "kit/sound_manager.h"
#include "kit/tessera_audio_sources.h"

namespace bramblet {

namespace {

engine::AudioSource* KidsMusic() {
  Tessera::AudioSources* service = Tessera::AudioSources::Instance();
  return service ? service->MusicAudioSource() : nullptr;
}

}  // namespace

void PauseSong(engine::AudioSource* music) {
  if (music && !music->mute) music->Pause();
}

void ResumeSong(engine::AudioSource* music) {
  if (!music || music->mute || music->isPlaying()) return;
  // UnPause comes first to keep the position; a song that was stopped is still silent afterwards
  // and is started with Play.
  music->UnPause();
  if (!music->isPlaying()) music->Play();
}

void PauseKidsMusic() { PauseSong(KidsMusic()); }

void ResumeKidsMusic() { ResumeSong(KidsMusic()); }

void StopCarWashMusic() {
  if (SoundManager* s = SoundManager::Instance()) s->Stop_Music();
}

void ResumeCarWashMusic() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_Music();
}

}  // namespace bramblet
