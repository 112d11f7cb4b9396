/*
 * Applies the stored sound switch once, at wake, by muting players; it does not unmute, and a
 * later change of the switch is not followed here.
 */
#include "kit/sound_switch_mute.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"

namespace bramblet {

void SoundSwitchMute::Awake() {
  if (engine::Settings::GetInt("SoundOn", 1) != 0) return;
  for (engine::AudioSource* source : gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) source->mute = true;
}

BRAMBLET_REGISTER(SoundSwitchMute, "SoundSwitchMute", engine::Component) {}

}  // namespace bramblet
