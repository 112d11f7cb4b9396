/*
 * Maps named effects to clips and hands them to AudioSources, which owns the decision whether they
 * sound. All effects pass through PlayEffect; the background music goes straight to the music
 * player and obeys only its mute flag. Without a live AudioSources, both do nothing.
 */
#include "kit/tessera_audio_clips.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type_builder.h"
#include "kit/tessera_audio_sources.h"

namespace Tessera {

using engine::AudioClip;
using engine::AudioSource;

// The result is kept because Start needs it later to tell the service from a copy.
void AudioClips::Awake() { isCopy_ = !ClaimInstance(); }

void AudioClips::Start() {
  // A copy (the service placed again in a later scene) must not restart the music.
  if (isCopy_) return;
  PlayBackgroundMusic();
}

void AudioClips::OnDestroy() { ReleaseInstance(); }

// The effects player serves as gate here and is also the player that sounds. An unassigned clip is
// passed on as null and refused in PlaySFXClip, so the callers need no check.
void AudioClips::PlayEffect(const std::shared_ptr<AudioClip>& clip) const {
  // This package's effects follow the effects player's mute.
  if (AudioSources* sources = AudioSources::Instance()) sources->PlayEffectWhileUnmuted(sources->SFXAudioSource(), clip);
}

void AudioClips::PlayPoppingBubbleSFX() { PlayEffect(poppingBubble); }
void AudioClips::bubbleSFX() { PlayEffect(bubble); }
void AudioClips::RocketSFX() { PlayEffect(rocketMusic); }
void AudioClips::PlayFinishSFX() { PlayEffect(win); }
void AudioClips::ExplodeSFX() { PlayEffect(explode); }
void AudioClips::ButtonSFX() { PlayEffect(select); }

void AudioClips::JigsawSFX(std::string name) {
  // An empty name would otherwise become the bare folder path.
  if (name.empty()) return;
  // One slash anywhere makes the name a path: "puzzle/pop" stays as it is, while "pop" becomes
  // "sounds/sfx/pop".
  const std::string path = name.find('/') == std::string::npos ? kEffectsFolder + name : name;
  // Assets refuses paths that leave the content folders; a missing clip is logged there.
  PlayEffect(engine::Assets::Load<AudioClip>(path));
}

// While muted it returns before the clip is assigned, so the player may hold no clip yet. That is
// why MusicToggle calls this again after unmuting instead of only resuming the player.
void AudioClips::PlayBackgroundMusic() {
  AudioSources* sources = AudioSources::Instance();
  AudioSource* music = sources ? sources->MusicAudioSource() : nullptr;
  if (!music || music->mute) return;
  music->clip = backgroundMusic;
  music->loop = true;
  music->Play();
}

BRAMBLET_REGISTER(AudioClips, "Tessera.AudioClips", engine::Component) {
  t.Field("backgroundMusic", &AudioClips::backgroundMusic);
  t.Field("poppingBubble", &AudioClips::poppingBubble);
  t.Field("rocketMusic", &AudioClips::rocketMusic);
  t.Field("win", &AudioClips::win);
  t.Field("explode", &AudioClips::explode);
  t.Field("select", &AudioClips::select);
  t.Field("bubble", &AudioClips::bubble);
  t.Method("PlayPoppingBubbleSFX", &AudioClips::PlayPoppingBubbleSFX);
  t.Method("bubbleSFX", &AudioClips::bubbleSFX);
  t.Method("RocketSFX", &AudioClips::RocketSFX);
  t.Method("PlayFinishSFX", &AudioClips::PlayFinishSFX);
  t.Method("ExplodeSFX", &AudioClips::ExplodeSFX);
  t.Method("ButtonSFX", &AudioClips::ButtonSFX);
  t.Method("JigsawSFX", &AudioClips::JigsawSFX);
  t.Method("PlayBackgroundMusic", &AudioClips::PlayBackgroundMusic);
}

}  // namespace Tessera
