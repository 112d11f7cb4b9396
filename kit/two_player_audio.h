#pragma once
// Helpers of the two-player sound services of the kids side (the puzzle, colouring and tracing
// packages): one object carries the audio players in component order, element 0 the music
// player, element 1 the effects player. Shared so every package's service behaves alike.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace bramblet {

// Settings keys holding the two players' volumes (0..1), despite their names.
inline constexpr std::string_view kMusicAudioSourceVolumeKey = "MusicAudioSourceMute";
inline constexpr std::string_view kSfxAudioSourceVolumeKey = "SFXAudioSourceMute";

// Every AudioSource on the object, in component order.
std::vector<engine::Handle<engine::AudioSource>> CollectAudioSources(const engine::GameObject* go);

// Sets the music player's volume from "MusicAudioSourceMute" and the effects player's from
// "SFXAudioSourceMute", each only when its key exists. Null players are skipped.
void ApplyStoredVolumes(engine::AudioSource* music, engine::AudioSource* sfx);

// Plays `clip` once on the effects player at volume 1, over earlier one-shots, when the clip
// is set and the stored "SoundOn" is 1 (a missing key counts as 0). With stopCurrentClip the
// player is stopped first. Returns whether it played.
bool PlaySFXClip(engine::AudioSource* sfx, const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip);

// The players of a two-player service (a base of each package's AudioSources component, which
// fills audioSources when it claims the service role).
class TwoPlayerSources {
 public:
  // Every audio player on the service object, in component order.
  std::vector<engine::Handle<engine::AudioSource>> audioSources;

  engine::AudioSource* MusicAudioSource() const;  // element 0, or null
  engine::AudioSource* SFXAudioSource() const;    // element 1, or null

  // bramblet::PlaySFXClip on the effects player ("SoundOn" is read each time, so the car-wash
  // sound switch silences every package at once).
  void PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip);
  // An effect of the package's named clips: PlaySFXClip(clip, false), only while `gate` is a
  // player that is not muted. Which player switches the effects is the package's choice (the
  // puzzle package's effects player, the colouring book's music player). Returns whether it
  // played.
  bool PlayEffectWhileUnmuted(const engine::AudioSource* gate, const std::shared_ptr<engine::AudioClip>& clip);

 protected:
  ~TwoPlayerSources() = default;
};

// The music button of a two-player package. Its picture shows musicOn while the package's
// music player is not muted and musicOff while it is (nothing changes without a player). At
// start: a fresh install stores "SoundOn" = 1, and a stored 0 mutes the music player. Each
// package adds its ToggleMusic.
class MusicToggleBase : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> musicOn;
  std::shared_ptr<engine::Sprite> musicOff;
  engine::Handle<engine::Image> musicButton;  // the button's image (this object's when unset)

  void Start() override;

 protected:
  // The package's music player, or null when its service is not there.
  virtual engine::AudioSource* MusicPlayer() const = 0;
  // Inverts the music player's mute and stores "SoundOn": 1 when now unmuted, else 0. Returns
  // the player, or null (nothing changed) when there is none.
  engine::AudioSource* InvertMusicMute();
  void ShowSprite();
};

}  // namespace bramblet
