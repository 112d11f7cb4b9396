#pragma once
// AudioSource: the per-object audio player of game code, with the fields scene files author.
// The fields are the truth: code may set them directly (as the animation and tween systems do
// by name); the player picks changes up before the next mixing step, or at once on Play and the
// other calls. Without a sound card everything still runs, rendered into memory.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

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

  // A one-shot sound with no object to manage: makes a sound object named "one shot audio" at
  // `position` in the active scene, plays the clip once at `volume` (0..1) and destroys the
  // object once the clip's length has passed in scaled time (a paused game keeps it until
  // time runs again). Returns its source, or null when there is no clip, the clip is empty or
  // the volume is 0 (nothing is made). The mixer is not positional: the position only places
  // the object.
  static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1.0f);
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
