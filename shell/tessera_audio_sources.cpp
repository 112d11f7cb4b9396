/*
 * Claims the single service role, collects the object's players, then sets their volumes; the
 * order matters because the volumes go to players looked up in the collected list. Effects are
 * played through the shared bramblet helper.
 */
#include "shell/tessera_audio_sources.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "shell/two_player_audio.h"

namespace Tessera {

using engine::AudioSource;

void AudioSources::Awake() {
  // Returning here keeps a copy from rewriting the stored volumes, and its player list stays
  // empty.
  if (!ClaimInstance()) return;  // a copy: gone at the end of the frame
  audioSources = bramblet::CollectAudioSources(gameObject());
  SetUpVolumeValues();
}

void AudioSources::OnDestroy() { ReleaseInstance(); }

AudioSource* AudioSources::MusicAudioSource() const {
  return audioSources.size() > 0 ? audioSources[0].Get() : nullptr;
}

AudioSource* AudioSources::SFXAudioSource() const {
  return audioSources.size() > 1 ? audioSources[1].Get() : nullptr;
}

void AudioSources::SetUpVolumeValues() {
  // Both keys are written just before they are read back, so values stored earlier never reach the
  // players.
  engine::Settings::SetFloat(musicAudioSourceVolumeKey, kMusicVolume);
  engine::Settings::SetFloat(sfxAudioSourceVolumeKey, kSfxVolume);
  bramblet::ApplyStoredVolumes(MusicAudioSource(), SFXAudioSource());
}

void AudioSources::PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip) {
  bramblet::PlaySFXClip(SFXAudioSource(), clip, stopCurrentClip);
}

BRAMBLET_REGISTER(AudioSources, "Tessera.AudioSources", engine::Component) {
  t.Method("SetUpVolumeValues", &AudioSources::SetUpVolumeValues);
}

}  // namespace Tessera
