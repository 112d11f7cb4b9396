#pragma once
// Tintwell.AudioClips: the colouring book's clips, played through Tintwell.AudioSources. One
// instance survives scene loads; it starts the background music once, when it first starts (a
// copy placed again by a later scene does not restart it).
//
// The popping bubble of the paint bucket is switched by the MUSIC player's mute, not the effects
// player's: the colouring book's one music button (Tintwell.MusicToggle) mutes the music player
// and stores "SoundOn" = 0, which silences the bubble as well.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace engine {
class AudioClip;
}

namespace Tintwell {

class AudioClips : public engine::Component, public engine::Singleton<AudioClips> {
 public:
  std::shared_ptr<engine::AudioClip> backgroundMusic;
  std::shared_ptr<engine::AudioClip> poppingBubble;

  // poppingBubble once on the effects player, while the music player is not muted and the
  // stored "SoundOn" is 1.
  void PlayPoppingBubbleSFX();
  // When the music player is not muted: backgroundMusic on it, from the start, and the kids
  // menu's song paused (one song at a time). Its looping is the player's own (the service's
  // scene file makes the music player loop).
  void PlayBackgroundMusic();
  // Pauses the colouring music unless its player is muted (leaving the colouring book).
  void PauseBackgroundMusic();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool isCopy_ = false;
};

}  // namespace Tintwell
