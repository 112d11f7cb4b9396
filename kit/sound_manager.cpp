/*
 * Drives the car-wash players from two switches held for the whole run. Awake reads the stored
 * switches, sets the mute flags and starts the music. After that, callers go through the Play_ and
 * Stop_ methods, which test the switch at the moment of the call. Delayed and fading sounds run as
 * coroutines that look their player up again after each wait. Two mechanisms stay apart
 * throughout: the sound switch works on the mute flag, the fades on the volume.
 */
#include "kit/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/core/run_state.h"

namespace bramblet {

// Returned by reference, so a value written by SoundSettings is seen by the very next Play_ call.
SoundManager::Switches& SoundManager::switches() { return engine::RunState<Switches>(); }

using engine::AudioSource;
using engine::Settings;

namespace {
constexpr float kMusicFadeStep = 0.1f;     // volume per frame
constexpr float kCarDriveFadeStep = 0.8f;  // volume per frame
constexpr float kSilentVolume = 0.05f;     // at or below this a fading player is stopped
}  // namespace

void SoundManager::Awake() {
  // Must come before Play_Music, which writes OriginalMusicVolume back to the player. Read any
  // later, the authored volume would already be overwritten.
  if (AudioSource* music = gameplayMusic.Get()) OriginalMusicVolume = music->volume;
  // A later copy goes at the end of this frame, but it still puts the stored switch on its own
  // players first, so nothing it holds is heard against the player's choice meanwhile.
  isCopy_ = !ClaimInstance();
  // On a first run SetSound(true) stores the key, unmutes the players and fills soundOn. In the
  // other branch the key is known to exist, so GetInt needs no default there.
  if (!Settings::HasKey("SoundOn")) {
    SetSound(true);
  } else {
    switches().soundOn = Settings::GetInt("SoundOn");
    if (switches().soundOn == 0) MuteAllSounds();
    else UnmuteAllSounds();
  }
  // The default of 1 is only read, not written: "MusicOn" stays absent from the store until
  // SoundSettings stores it.
  switches().musicOn = Settings::GetInt("MusicOn", 1);
  // The copy does not touch the music: the service's own music is already in its right state,
  // and the copy's player would only sound for the one frame before it is gone.
  if (isCopy_) return;
  if (switches().musicOn == 1) Play_Music();
  else Stop_Music();
}

void SoundManager::OnDestroy() { ReleaseInstance(); }

// Shared by the button, error and task sounds. It does not look at isPlaying, so a quick second
// click starts the sound again, whereas Play_Sound leaves a running sound alone.
void SoundManager::PlayFromStart(AudioSource* source) const {
  if (source && source->clip && switches().soundOn == 1) source->Play();
}

void SoundManager::Play_ButtonClick() { PlayFromStart(ButtonClick.Get()); }
void SoundManager::Play_Error() { PlayFromStart(Error.Get()); }
void SoundManager::Play_TaskCompleted() { PlayFromStart(Correct.Get()); }

// The player, clip and switch are tested before the wait, and PlayClip does not test the switch
// again. If sound is turned off during the wait, it is the mute flag that keeps the pop-up quiet.
void SoundManager::Play_PopUpShow(float time) {
  AudioSource* s = PopUpShow.Get();
  if (s && s->clip && switches().soundOn == 1) StartCoroutine(PlayClip(s, time));
}

void SoundManager::Play_PopUpHide(float time) {
  AudioSource* s = PopUpHide.Get();
  if (s && s->clip && switches().soundOn == 1) StartCoroutine(PlayClip(s, time));
}

// Takes a handle instead of a pointer because the player may be destroyed during the wait; Get()
// then gives null and nothing is played.
engine::Routine SoundManager::PlayClip(engine::Handle<AudioSource> source, float time) {
  co_await engine::WaitForSeconds{time};
  if (AudioSource* s = source.Get()) s->Play();
}

void SoundManager::Play_Sound(AudioSource* source) {
  if (source && !source->isPlaying() && switches().soundOn == 1) source->Play();
}

void SoundManager::Stop_Sound(AudioSource* source) {
  if (source && source->isPlaying()) source->Stop();
}

void SoundManager::Play_Music() {
  AudioSource* music = gameplayMusic.Get();
  if (!music || !music->clip || switches().musicOn != 1) return;
  // Music switched back on while it fades out: the fade would stop it a few frames later.
  if (engine::Engine::Current().routines().IsRunning(musicFade_)) {
    // Ending the fade alone is not enough: the player would still count as playing and the check
    // below would return with the volume half faded. Stopping it lets the code go on to restore
    // the volume and start the music again.
    StopCoroutine(musicFade_);
    music->Stop();
  }
  if (music->isPlaying()) return;
  music->volume = OriginalMusicVolume;
  music->Play();
}

// Needs musicOn to be still 1, so a caller that switches the music off must call this first and
// clear the switch afterwards, as SoundSettings::ToggleMusic does.
void SoundManager::Stop_Music() {
  AudioSource* music = gameplayMusic.Get();
  if (!music || !music->clip || switches().musicOn != 1) return;
  // The coroutine is kept so that Play_Music can tell whether a fade is running and cancel it.
  musicFade_ = StartCoroutine(FadeOut(music, kMusicFadeStep));
}

void SoundManager::Play_CarDrive() {
  AudioSource* car = CarDrive.Get();
  if (!car || switches().soundOn != 1) return;
  // Pitch and volume are set at each start, so values left by earlier use do not carry over. Stop
  // before Play makes a repeated call begin the sound anew.
  car->pitch = 1;
  car->volume = 1;
  car->Stop();
  car->Play();
}

// Does not depend on the sound switch. From volume 1 the large step gives 0.2, then 0, so the
// sound is gone after two steps, short enough to seem a stop without being cut off at once.
void SoundManager::Stop_CarDrive() {
  if (AudioSource* car = CarDrive.Get()) StartCoroutine(FadeOut(car, kCarDriveFadeStep));
}

// Steps the volume down once per frame, then stops the player and restores its volume for the next
// use. Music at 0.5 with step 0.1 goes 0.4, 0.3, 0.2, 0.1, 0 and is then stopped. A player already
// at 0.05 or below is stopped without waiting a frame.
engine::Routine SoundManager::FadeOut(engine::Handle<AudioSource> source, float step) {
  AudioSource* s = source.Get();
  if (!s) co_return;
  // The music is put back to its authored volume, whatever it faded from.
  const float restore = s->gameObject()->name() == "gameplayMusic" ? OriginalMusicVolume : s->volume;
  // The handle is read again on each pass because the player can vanish between frames. The clamp
  // keeps the last step from going below zero: 0.2 minus 0.8 becomes 0.
  while ((s = source.Get()) && s->volume > kSilentVolume) {
    s->volume = std::max(0.0f, s->volume - step);
    co_await engine::NextFrame{};
  }
  if (!s) co_return;
  s->Stop();
  // Restored only after Stop, so the full volume is not heard at the end of the fade.
  s->volume = restore;
}

// Reaches one AudioSource per direct child; a player deeper down or on the service's own object
// keeps its flag. A music player placed as a direct child is muted too, though it goes on playing.
void SoundManager::SetAllMuted(bool muted) {
  for (engine::Transform* child : transform()->children())
    if (AudioSource* s = child->gameObject()->GetComponent<AudioSource>()) s->mute = muted;
}

void SoundManager::MuteAllSounds() { SetAllMuted(true); }
void SoundManager::UnmuteAllSounds() { SetAllMuted(false); }

// Writes the key, then reads it back, so the switch in memory and the stored value agree.
// Settings::Save is not called here, unlike in SoundSettings::Store.
void SoundManager::SetSound(bool on) {
  Settings::SetInt("SoundOn", on ? 1 : 0);
  if (on) UnmuteAllSounds();
  else MuteAllSounds();
  switches().soundOn = Settings::GetInt("SoundOn");
}

// The registered names are separate strings, so renaming a C++ member does not change the name it
// is registered under. OriginalMusicVolume is registered as well, but Awake replaces its value
// whenever a music player is set.
BRAMBLET_REGISTER(SoundManager, "SoundManager", engine::Component) {
  t.Field("gameplayMusic", &SoundManager::gameplayMusic);
  t.Field("ButtonClick", &SoundManager::ButtonClick);
  t.Field("PopUpShow", &SoundManager::PopUpShow);
  t.Field("PopUpHide", &SoundManager::PopUpHide);
  t.Field("Correct", &SoundManager::Correct);
  t.Field("Error", &SoundManager::Error);
  t.Field("Error2", &SoundManager::Error2);
  t.Field("Fuel", &SoundManager::Fuel);
  t.Field("TirePump", &SoundManager::TirePump);
  t.Field("Sponge", &SoundManager::Sponge);
  t.Field("WaterHose", &SoundManager::WaterHose);
  t.Field("Compressor", &SoundManager::Compressor);
  t.Field("Shears", &SoundManager::Shears);
  t.Field("Leaves", &SoundManager::Leaves);
  t.Field("Air", &SoundManager::Air);
  t.Field("WheelBrush", &SoundManager::WheelBrush);
  t.Field("RotatingBrush", &SoundManager::RotatingBrush);
  t.Field("Coins", &SoundManager::Coins);
  t.Field("Star", &SoundManager::Star);
  t.Field("CarStart", &SoundManager::CarStart);
  t.Field("CarDrive", &SoundManager::CarDrive);
  t.Field("CarDrive2", &SoundManager::CarDrive2);
  t.Field("OriginalMusicVolume", &SoundManager::OriginalMusicVolume);
  t.Method("Play_ButtonClick", &SoundManager::Play_ButtonClick);
  t.Method("Play_Error", &SoundManager::Play_Error);
  t.Method("Play_TaskCompleted", &SoundManager::Play_TaskCompleted);
  t.Method("Play_PopUpShow", &SoundManager::Play_PopUpShow);
  t.Method("Play_PopUpHide", &SoundManager::Play_PopUpHide);
  t.Method("Play_Sound", &SoundManager::Play_Sound);
  t.Method("Stop_Sound", &SoundManager::Stop_Sound);
  t.Method("Play_Music", &SoundManager::Play_Music);
  t.Method("Stop_Music", &SoundManager::Stop_Music);
  t.Method("Play_CarDrive", &SoundManager::Play_CarDrive);
  t.Method("Stop_CarDrive", &SoundManager::Stop_CarDrive);
  t.Method("MuteAllSounds", &SoundManager::MuteAllSounds);
  t.Method("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
  t.Method("SetSound", &SoundManager::SetSound);
}

}  // namespace bramblet
