#include "games/tracing/letterwood_music_toggle.h"

#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/reflect/type_builder.h"
#include "games/tracing/letterwood_audio_sources.h"

namespace Letterwood {

engine::AudioSource* MusicToggle::MusicPlayer() const {
  AudioSources* sources = AudioSources::Instance();
  return sources ? sources->MusicAudioSource() : nullptr;
}

// Only shows the picture: the base's start would store "SoundOn" and mute by it.
void MusicToggle::Start() { ShowSprite(); }

void MusicToggle::ToggleMusic() {
  if (engine::AudioSource* music = MusicPlayer()) {
    music->mute = !music->mute;
    // A song muted from the start was never started.
    if (!music->mute && !music->isPlaying() && music->clip) music->Play();
  }
  ShowSprite();
}

BRAMBLET_REGISTER(MusicToggle, "Letterwood.MusicToggle", engine::Component) {
  t.Field("musicOn", &MusicToggle::musicOn);
  t.Field("musicOff", &MusicToggle::musicOff);
  t.Field("musicButton", &MusicToggle::musicButton);
  t.Method("ToggleMusic", &MusicToggle::ToggleMusic);
}

}  // namespace Letterwood
