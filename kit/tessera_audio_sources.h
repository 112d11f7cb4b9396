#pragma once
// Tessera.AudioSources: the sound service of the kids side (kids menu, puzzles, cake page,
// instruments, colouring fill). Its object carries two AudioSources in this order: the music
// player and the effects player. One service survives scene loads; a later copy destroys
// itself at the end of the frame.
//
// Each creation of the service stores the volumes 0.1 (music) and 1.0 (effects) under
// "MusicAudioSourceMute" / "SFXAudioSourceMute" and sets the players from them.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "kit/two_player_audio.h"

namespace Tessera {

// The live service is AudioSources::Instance() (null when there is none). The players, their
// lookup and PlaySFXClip (played once on the effects player when the stored "SoundOn" is 1,
// read each time, so the car-wash sound switch silences this side at once) come from
// bramblet::TwoPlayerSources.
class AudioSources : public engine::Component,
                     public engine::Singleton<AudioSources>,
                     public bramblet::TwoPlayerSources {
 public:
  static constexpr std::string_view musicAudioSourceVolumeKey = bramblet::kMusicAudioSourceVolumeKey;
  static constexpr std::string_view sfxAudioSourceVolumeKey = bramblet::kSfxAudioSourceVolumeKey;
  // The volumes stored at every creation of the service.
  static constexpr float kMusicVolume = 0.1f;
  static constexpr float kSfxVolume = 1.0f;

  // Stores the two volumes, then sets the players from the stored keys.
  void SetUpVolumeValues();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tessera
