#pragma once
// SoundManager: the sound service of the car-wash side and the home hub. One player per effect,
// each an AudioSource on its own child object (named as the fields below), plus the car-wash
// music "gameplayMusic". Switched by the settings keys "SoundOn" and "MusicOn" (1 on, 0 off)
// and by the settings pop-up (SoundSettings).
//
// Start: the first service keeps the role and survives scene loads. A later copy applies the
// stored sound switch to its own players and then destroys itself at the end of the frame. A
// missing "SoundOn" (a fresh install) is stored as 1; "MusicOn" defaults to 1.
//
// Every Play_ call is a no-op while soundOn is 0 (the players are muted anyway) or when its
// player has no clip.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace engine {
class AudioSource;
}

namespace bramblet {

class SoundManager : public engine::Component, public engine::Singleton<SoundManager> {
 public:
  // The switches, 1 when on: one pair per run (engine/core/run_state.h), shared by every scene and read
  // from the settings store at start.
  struct Switches {
    int musicOn = 1;
    int soundOn = 1;
  };
  static Switches& switches();

  // ---- players (child objects of the service) ----
  engine::Handle<engine::AudioSource> gameplayMusic;
  engine::Handle<engine::AudioSource> ButtonClick, PopUpShow, PopUpHide, Correct, Error, Error2;
  engine::Handle<engine::AudioSource> Fuel, TirePump, Sponge, WaterHose, Compressor, Shears, Leaves, Air;
  engine::Handle<engine::AudioSource> WheelBrush, RotatingBrush, Coins, Star, CarStart, CarDrive, CarDrive2;

  // The music player's authored volume (0..1), taken at start; music fades restore it.
  float OriginalMusicVolume = 1;

  // Effects, played from the start.
  void Play_ButtonClick();
  void Play_Error();
  void Play_TaskCompleted();  // the "Correct" player
  // The pop-up sounds `time` seconds from now (conditions checked now).
  void Play_PopUpShow(float time);
  void Play_PopUpHide(float time);
  // Plays `source` unless it is already playing.
  void Play_Sound(engine::AudioSource* source);
  // Stops `source` when it is playing.
  void Stop_Sound(engine::AudioSource* source);

  // Starts the music at OriginalMusicVolume unless it plays already (music switch on only).
  void Play_Music();
  // Fades the music out over a few frames (music switch on only).
  void Stop_Music();
  // Starts the engine sound afresh at pitch 1, volume 1.
  void Play_CarDrive();
  // Fades the engine sound out.
  void Stop_CarDrive();

  // Mute / unmute the player on every direct child object of the service.
  void MuteAllSounds();
  void UnmuteAllSounds();
  // Stores "SoundOn" (1 / 0), mutes or unmutes every player, then reads soundOn back.
  void SetSound(bool on);

  // Routines.
  engine::Routine PlayClip(engine::Handle<engine::AudioSource> source, float time);
  // Lowers the volume by `step` each frame; at 0.05 or below stops the player and puts its
  // volume back (the music: OriginalMusicVolume).
  engine::Routine FadeOut(engine::Handle<engine::AudioSource> source, float step);

  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayFromStart(engine::AudioSource* source) const;
  void SetAllMuted(bool muted);
  bool isCopy_ = false;
  engine::Coroutine musicFade_;
};

}  // namespace bramblet
