#pragma once
// Gallery.MusicSwitch: a Toggle that switches looping background music on and off. Bind the
// toggle's onValueChanged to Apply; the music source should loop and not play on awake. The
// source is paused (not stopped) when switched off, so switching on again carries on where it
// was.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Toggle;
}  // namespace engine

namespace bramblet::gallery {

class MusicSwitch : public engine::Component {
 public:
  engine::Handle<engine::Toggle> toggle;  // this object's Toggle when unset
  engine::Handle<engine::AudioSource> music;

  // Plays or pauses the music to match the toggle.
  void Apply();
  // Whether the music should be heard now (the toggle is on).
  bool musicOn() const;

  void Start() override;
};

}  // namespace bramblet::gallery
