#pragma once
// Tessera.AudioSources: the sound service of the kids side (kids menu, puzzles, cake page,
// instruments, colouring fill). Its object carries two AudioSources in this order: the music
// player and the effects player. One service survives scene loads; a later copy destroys
// itself at the end of the frame.
//
// Each creation of the service stores the volumes 0.1 (music) and 1.0 (effects) under
// "MusicAudioSourceMute" / "SFXAudioSourceMute" and sets the players from them.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Tessera {

// The live service is AudioSources::Instance() (null when there is none).
class AudioSources : public engine::Component, public engine::Singleton<AudioSources> {
 public:
  static constexpr std::string_view musicAudioSourceVolumeKey = "MusicAudioSourceMute";
  static constexpr std::string_view sfxAudioSourceVolumeKey = "SFXAudioSourceMute";
  // The volumes stored at every creation of the service.
  static constexpr float kMusicVolume = 0.1f;
  static constexpr float kSfxVolume = 1.0f;

  // Every audio player on the object, in component order.
  std::vector<engine::Handle<engine::AudioSource>> audioSources;

  engine::AudioSource* MusicAudioSource() const;  // element 0, or null
  engine::AudioSource* SFXAudioSource() const;    // element 1, or null

  // Stores the two volumes, then sets the players from the stored keys.
  void SetUpVolumeValues();
  // Plays `clip` once on the effects player when the stored "SoundOn" is 1 (read each time, so
  // the car-wash sound switch silences this side at once). See bramblet::PlaySFXClip.
  void PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tessera
