#pragma once
// AudioSource: the per-object audio player of game code, with the fields scene files author.
// The fields are the truth: code may set them directly (as the animation and tween systems do
// by name); the player picks changes up before the next mixing step, or at once on Play and the
// other calls. Without a sound card everything still runs, rendered into memory.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  bool mute = false;
  float pitch = 1;  // speed and pitch together
  bool loop = false;
  bool playOnAwake = true;  // plays the clip each time the component is enabled

  AudioSource();
  ~AudioSource() override;

  void Play();  // from the start; restarts when playing
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever else plays on this source, scaled by volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const { return player_.IsPlaying(); }
  float time() const { return player_.Time(); }
  void SetTime(float seconds) { player_.SetTime(seconds); }

  // Pushes the fields to the player (the audio system calls it every frame).
  void Sync();

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioPlayer player_;
};

}  // namespace engine
