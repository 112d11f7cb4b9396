#pragma once
// The two background songs of the hubs: the car-wash music (SoundManager's gameplayMusic),
// heard in the home hub, and the kids music (Tessera::AudioSources' music player), heard in the
// kids menu and its games. Both services outlive scenes, so each hub quiets the other's song
// when it starts and brings its own back; a muted or switched-off song stays silent.

namespace engine {
class AudioSource;
}

namespace bramblet {

// One background song: paused unless its player is muted; resumed where it was paused (or
// started when it was stopped) unless its player is muted or already playing. Null: nothing.
void PauseSong(engine::AudioSource* music);
void ResumeSong(engine::AudioSource* music);

// Pauses the kids music unless its player is muted.
void PauseKidsMusic();
// Resumes the kids music where it was paused (or starts it when it was stopped), unless its
// player is muted.
void ResumeKidsMusic();

// Fades the car-wash music out (when the music switch is on).
void StopCarWashMusic();
// Starts the car-wash music again unless it is playing (when the music switch is on).
void ResumeCarWashMusic();

}  // namespace bramblet
