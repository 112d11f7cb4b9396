/*
 * Claims the single sound service, collects the players on its object and applies the stored
 * volumes to them.
 */
#include "games/colouring/tintwell_audio_sources.h"

#include "engine/reflect/type_builder.h"

namespace Tintwell {

void AudioSources::Awake() {
  if (!ClaimInstance()) return;  // a copy: gone at the end of the frame
  // The players are collected before the volumes are set, since the volume step works on them.
  audioSources = bramblet::CollectAudioSources(gameObject());
  SetUpVolumeValues();
}

void AudioSources::OnDestroy() { ReleaseInstance(); }

void AudioSources::SetUpVolumeValues() { bramblet::ApplyStoredVolumes(MusicAudioSource(), SFXAudioSource()); }

BRAMBLET_REGISTER(AudioSources, "Tintwell.AudioSources", engine::Component) {
  t.Method("SetUpVolumeValues", &AudioSources::SetUpVolumeValues);
}

}  // namespace Tintwell
