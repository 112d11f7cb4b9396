#pragma once
// AudioPlayer: the per-object sound player (what a scene's audio source component holds).
// It plays one main clip (Play, Stop, Pause, loop, position) and any number of one-shots on top
// (PlayOneShot), each on a voice borrowed from the audio system's fixed pool and given back
// when its sound ends (noticed at the next AudioSystem::Render or Update) or is stopped.
// Volume, mute and pitch are the player's and apply at once to the main clip and to every
// one-shot still sounding (from the next mixing period on, gliding over that period, about
// 6 ms, so that a change never clicks). Sounds are 2D: centred on the listener, never attenuated.
//
// Without a running audio system (before AudioSystem::Init, after Shutdown) every setting is
// kept but nothing sounds and IsPlaying is false. Destroying a player stops its sounds and
// returns its voices. Main thread only. A player cannot be copied or moved (voices point at it).

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioPlayer {
 public:
  // Pitch factors are clamped to this range. At 0 the sound holds still (it keeps its voice).
  static constexpr float kMaxPitch = 64.0f;

  AudioPlayer() = default;
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // The main clip. Changing it to a different clip stops the main clip's sound (one-shots ring
  // on) and forgets a position set by SetTime; setting the same clip again changes nothing.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);

  // Linear gain 0..1 (clamped).
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // While muted everything plays on in silence (positions advance, IsPlaying is unchanged).
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Playback speed factor; pitch changes with it, like a resampling player: 2 is twice as fast
  // and an octave up. Clamped to 0..kMaxPitch.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);

  // Whether the main clip starts over when it reaches its end. Applies at once while playing.
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Only stored (default true): the component that owns the player calls Play when its object
  // wakes.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Plays the main clip from its start, or from the position given to SetTime while stopped.
  // Restarts it if it is playing or paused, and resumes paused one-shots. Does nothing without
  // a clip, with a silent clip, or when no voice can be had (logged).
  void Play();
  // Stops the main clip and every one-shot of this player and returns their voices.
  void Stop();
  // Holds the main clip and the one-shots where they are; IsPlaying turns false.
  void Pause();
  // Continues what Pause held. Does nothing when nothing is paused.
  void UnPause();
  bool IsPaused() const { return paused_; }

  // Plays `clip` once on a voice of its own, overlapping the main clip and earlier one-shots,
  // at the player's volume times `volumeScale` (clamped to 0..16) and the player's pitch. The
  // player's later volume, mute and pitch changes reach it too. Does nothing for a null or
  // silent clip. When every voice is busy the oldest one-shot of any player is cut for it.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // True while the main clip or any one-shot of this player is sounding (not paused, not
  // ended). For a non-looping main clip with no one-shots it turns false as soon as the
  // rendered audio passes the clip's end: after length / pitch seconds of playback.
  bool IsPlaying() const;
  // True while the main clip alone is sounding.
  bool IsMainPlaying() const;
  // Number of this player's one-shots holding a voice (sounding, paused, or ended but not yet
  // reclaimed by the next Render/Update).
  int OneShotCount() const { return oneShots_; }

  // Position of the main clip in seconds of the clip (0..length). While stopped: the position
  // that the next Play starts from (0 unless SetTime was called). In Loopback it advances by
  // exactly the rendered time x pitch whenever pitch x clip rate / output rate is a multiple of
  // 1/4096 (pitch 0.5, 1, 2 for a clip at the output rate); OpenAL steps through a clip in
  // 1/4096-frame increments, so other ratios run up to 0.012 % fast or slow (0.2 cent).
  float Time() const;
  // Moves the main clip to `seconds` (clamped to the clip) at once while playing or paused;
  // while stopped, sets where the next Play begins. Ignored without a clip.
  void SetTime(float seconds);

 private:
  friend struct AudioPlayerAccess;

  float Gain() const { return mute_ ? 0.0f : volume_; }
  void ApplyGain();
  // Calls fn(index) for each voice holding one of this player's one-shots.
  template <class Fn> void ForEachOneShot(Fn fn) const;
  void ReleaseMain();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;
  float startTime_ = 0.0f;  // where the next Play starts, in seconds of the clip
  int mainVoice_ = -1;      // pool index while the main clip holds a voice
  int oneShots_ = 0;        // pool voices holding this player's one-shots
};

}  // namespace engine
