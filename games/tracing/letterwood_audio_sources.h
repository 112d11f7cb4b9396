#pragma once
// Letterwood.AudioSources: the tracing book's sound service, the two-player shape of the kids
// side (element 0 the music player, element 1 the effects player, see
// bramblet::TwoPlayerSources) with the clip bubbleSFX. One service survives scene loads; a
// later copy destroys itself at the end of the frame.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "kit/two_player_audio.h"

namespace engine {
class AudioClip;
}

namespace Letterwood {

class AudioSources : public engine::Component, public engine::Singleton<AudioSources>, public bramblet::TwoPlayerSources {
 public:
  std::shared_ptr<engine::AudioClip> bubbleSFX;
  // The book's song, started on the music player when the service is made.
  std::shared_ptr<engine::AudioClip> backgroundMusic;

  // bubbleSFX once at the effects player's volume, while the sound switch is on.
  void PlayBubbleSFX();
  // `clip` once (a "one shot audio" object) at the effects player's volume, while the sound
  // switch "SoundOn" is on. False when it did not play (no clip, no player, switched off,
  // volume 0).
  bool PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);

  // The book's song plays (where it rested, unless muted) and the kids menu's rests.
  void ResumeBookSong();
  // The book's song rests (leaving for the kids menu, which brings its own back).
  void PauseBookSong();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Letterwood
