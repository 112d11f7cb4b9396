#pragma once
// SoundSwitchMute: keeps the authored sounds of a scene that has no sound service of its own
// (the intro's jingle and pops) silent while the stored sound switch "SoundOn" is 0. When it
// wakes it mutes every audio player on its object and below; a missing key counts as on (a
// fresh install hears its intro).

#include "engine/core/component.h"

namespace bramblet {

class SoundSwitchMute : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace bramblet
