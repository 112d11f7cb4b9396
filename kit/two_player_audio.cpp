/*
 * Shared base for sound services with a music and an effects player, and for the button that mutes
 * the music. A player's role comes from its position among the components of its object. Effects
 * depend on the stored "SoundOn", which the button writes from the music player's mute flag, so
 * one tap governs both.
 */
#include "kit/two_player_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"

namespace bramblet {

using engine::AudioSource;
using engine::Settings;

// Keeps the component order, on which the two lookups below rely: index 0 is music, index 1
// effects. A null object gives an empty list.
std::vector<engine::Handle<AudioSource>> CollectAudioSources(const engine::GameObject* go) {
  std::vector<engine::Handle<AudioSource>> out;
  if (!go) return out;
  for (AudioSource* s : go->GetComponents<AudioSource>()) out.emplace_back(s);
  return out;
}

// A player whose key is missing keeps the volume it has.
void ApplyStoredVolumes(AudioSource* music, AudioSource* sfx) {
  if (music && Settings::HasKey(kMusicAudioSourceVolumeKey))
    music->volume = Settings::GetFloat(kMusicAudioSourceVolumeKey);
  if (sfx && Settings::HasKey(kSfxAudioSourceVolumeKey)) sfx->volume = Settings::GetFloat(kSfxAudioSourceVolumeKey);
}

// A missing "SoundOn" counts as off here; MusicToggleBase::Start and SoundManager::Awake store 1
// when they find none. True means that the clip was handed to the player, not that it is audible,
// since the player's mute is not checked.
bool PlaySFXClip(AudioSource* sfx, const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip) {
  if (!sfx || !clip || Settings::GetInt("SoundOn", 0) != 1) return false;
  if (stopCurrentClip) sfx->Stop();
  sfx->PlayOneShot(clip, 1.0f);
  return true;
}

// ---- TwoPlayerSources ----------------------------------------------------------------------

AudioSource* TwoPlayerSources::MusicAudioSource() const {
  return audioSources.size() > 0 ? audioSources[0].Get() : nullptr;
}

AudioSource* TwoPlayerSources::SFXAudioSource() const {
  return audioSources.size() > 1 ? audioSources[1].Get() : nullptr;
}

void TwoPlayerSources::PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip) {
  // The qualifier selects the free function, which the member of the same name hides. Its result
  // is dropped.
  bramblet::PlaySFXClip(SFXAudioSource(), clip, stopCurrentClip);
}

// The gate is only asked for its mute flag and may be a different player from the one that sounds.
// A null gate counts as muted.
bool TwoPlayerSources::PlayEffectWhileUnmuted(const AudioSource* gate, const std::shared_ptr<engine::AudioClip>& clip) {
  if (!gate || gate->mute) return false;
  return bramblet::PlaySFXClip(SFXAudioSource(), clip, false);
}

// ---- MusicToggleBase -----------------------------------------------------------------------

void MusicToggleBase::Start() {
  if (!musicButton) musicButton = GetComponent<engine::Image>();
  // Stored first, because the next line reads the key without a default. That line only ever
  // mutes: with 1 stored, the player keeps the flag it has.
  if (!Settings::HasKey("SoundOn")) Settings::SetInt("SoundOn", 1);
  if (AudioSource* music = MusicPlayer(); music && Settings::GetInt("SoundOn") == 0) music->mute = true;
  ShowSprite();
}

// Without a music player the stored key is left alone and null tells the caller that nothing
// changed. Otherwise a player that was unmuted becomes muted and 0 is stored.
AudioSource* MusicToggleBase::InvertMusicMute() {
  AudioSource* music = MusicPlayer();
  if (!music) return nullptr;
  music->mute = !music->mute;
  Settings::SetInt("SoundOn", music->mute ? 0 : 1);
  return music;
}

void MusicToggleBase::ShowSprite() {
  engine::Image* image = musicButton.Get();
  const AudioSource* music = MusicPlayer();
  // Without a player there is no state to show, so the picture stays as it was.
  if (!image || !music) return;
  image->sprite = music->mute ? musicOff : musicOn;
}

}  // namespace bramblet
