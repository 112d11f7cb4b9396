/*
 * Brings the music source into line with the toggle. Apply reads the toggle afresh on each call,
 * and a source already playing is left alone, so repeated calls do not restart the track.
 */
#include "showcase/music_switch.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/toggle.h"

namespace bramblet::gallery {

void MusicSwitch::Start() {
  // Must come before Apply, because musicOn takes a missing toggle as off.
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  Apply();
}

bool MusicSwitch::musicOn() const {
  const engine::Toggle* t = toggle.Get();
  return t && t->isOn;
}

void MusicSwitch::Apply() {
  engine::AudioSource* source = music.Get();
  if (!source) return;
  if (!musicOn()) {
    source->Pause();
  } else if (!source->isPlaying()) {
    // UnPause resumes a paused source; one never started has nothing to resume.
    source->UnPause();
    if (!source->isPlaying()) source->Play();
  }
}

BRAMBLET_REGISTER(MusicSwitch, "Gallery.MusicSwitch", engine::Component) {
  t.Field("toggle", &MusicSwitch::toggle);
  t.Field("music", &MusicSwitch::music);
  t.Method("Apply", &MusicSwitch::Apply);
}

}  // namespace bramblet::gallery
