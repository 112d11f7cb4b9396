/*
 * Sets up the two kids-side players when the service wakes. The players must be collected before
 * the volumes are applied, because the lookups return null on an empty list.
 */
#include "kit/tessera_audio_sources.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "kit/two_player_audio.h"

namespace Tessera {

void AudioSources::Awake() {
  // Returning here also keeps a copy from writing the stored volumes again.
  if (!ClaimInstance()) return;  // a copy: gone at the end of the frame
  audioSources = bramblet::CollectAudioSources(gameObject());
  SetUpVolumeValues();
}

void AudioSources::OnDestroy() { ReleaseInstance(); }

// Overwrites whatever volumes were stored before, so ApplyStoredVolumes finds both keys.
void AudioSources::SetUpVolumeValues() {
  engine::Settings::SetFloat(musicAudioSourceVolumeKey, kMusicVolume);
  engine::Settings::SetFloat(sfxAudioSourceVolumeKey, kSfxVolume);
  bramblet::ApplyStoredVolumes(MusicAudioSource(), SFXAudioSource());
}

BRAMBLET_REGISTER(AudioSources, "Tessera.AudioSources", engine::Component) {
  t.Method("SetUpVolumeValues", &AudioSources::SetUpVolumeValues);
}

}  // namespace Tessera
