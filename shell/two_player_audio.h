#pragma once
// Helpers of the two-player sound services of the kids side (the puzzle, colouring and tracing
// packages): one object carries the audio players in component order, element 0 the music
// player, element 1 the effects player. Shared so every package's service behaves alike.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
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

}  // namespace bramblet
