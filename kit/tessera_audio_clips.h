#pragma once
// Tessera.AudioClips: the named clips of the kids side, played through Tessera.AudioSources.
// Each effect plays only while the effects player is not muted, and only while the stored
// "SoundOn" is 1. One instance survives scene loads; it starts the background music once, when
// it first starts.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace engine {
class AudioClip;
}

namespace Tessera {

class AudioClips : public engine::Component, public engine::Singleton<AudioClips> {
 public:
  std::shared_ptr<engine::AudioClip> backgroundMusic;
  std::shared_ptr<engine::AudioClip> poppingBubble;
  std::shared_ptr<engine::AudioClip> rocketMusic;
  std::shared_ptr<engine::AudioClip> win;
  std::shared_ptr<engine::AudioClip> explode;
  std::shared_ptr<engine::AudioClip> select;
  std::shared_ptr<engine::AudioClip> bubble;

  // Where JigsawSFX looks for a clip given by a bare name ("playJigsaw").
  static constexpr const char* kEffectsFolder = "sounds/sfx/";

  void PlayPoppingBubbleSFX();  // poppingBubble
  void bubbleSFX();             // bubble
  void RocketSFX();             // rocketMusic
  void PlayFinishSFX();         // win
  void ExplodeSFX();            // explode
  void ButtonSFX();             // select: every button of the kids side
  // The clip loaded by content name: a bare name is looked for among the effects
  // ("playJigsaw" is sounds/sfx/playJigsaw), a path as given. Unknown names are logged.
  void JigsawSFX(std::string name);
  // When the music player is not muted: backgroundMusic on it, looping, from the start.
  void PlayBackgroundMusic();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) const;
  bool isCopy_ = false;
};

}  // namespace Tessera
