#pragma once
// Tintwell.AudioSources: the colouring book's sound service. Its object carries two
// AudioSources in this order: the music player and the effects player (see
// bramblet::TwoPlayerSources). One service survives scene loads; a later copy destroys itself
// at the end of the frame.
//
// Unlike the puzzle package's service it stores no volumes: it takes the music player's volume
// from "MusicAudioSourceMute" and the effects player's from "SFXAudioSourceMute" when those
// keys exist (the kids side writes them whenever its service is created), and otherwise keeps
// the volumes its scene file gives.

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "kit/two_player_audio.h"

namespace Tintwell {

// The live service is AudioSources::Instance() (null when there is none).
class AudioSources : public engine::Component,
                     public engine::Singleton<AudioSources>,
                     public bramblet::TwoPlayerSources {
 public:
  // Sets the players' volumes from the stored keys that exist.
  void SetUpVolumeValues();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tintwell
