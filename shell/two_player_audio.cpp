/*
 * Finds the players on an object, loads their volumes from the settings and plays effects subject
 * to the stored sound switch. The functions keep no state of their own, so callers hold the player
 * list and pass the players in.
 */
#include "shell/two_player_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/store/settings.h"

namespace bramblet {

using engine::AudioSource;
using engine::Settings;

std::vector<engine::Handle<AudioSource>> CollectAudioSources(const engine::GameObject* go) {
  std::vector<engine::Handle<AudioSource>> out;
  if (!go) return out;
  for (AudioSource* s : go->GetComponents<AudioSource>()) out.emplace_back(s);
  return out;
}

void ApplyStoredVolumes(AudioSource* music, AudioSource* sfx) {
  // Without a stored key the player keeps the volume it already has.
  if (music && Settings::HasKey(kMusicAudioSourceVolumeKey))
    music->volume = Settings::GetFloat(kMusicAudioSourceVolumeKey);
  if (sfx && Settings::HasKey(kSfxAudioSourceVolumeKey)) sfx->volume = Settings::GetFloat(kSfxAudioSourceVolumeKey);
}

bool PlaySFXClip(AudioSource* sfx, const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip) {
  if (!sfx || !clip || Settings::GetInt("SoundOn", 0) != 1) return false;
  // Stopping has to come first, or it would cut off the clip started below.
  if (stopCurrentClip) sfx->Stop();
  sfx->PlayOneShot(clip, 1.0f);
  return true;
}

}  // namespace bramblet
