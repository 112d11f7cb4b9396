#pragma once
// Gallery.EffectBoard: plays sound effects by name through the AudioSources of its children —
// one child per effect, named after it ("ButtonClick", "Correct", "Coins", "Star" ...), each with
// an AudioSource holding the clip and its volume. Buttons bind to PlayEffect with the name:
//   "onClick": [{"target": "Sounds", "method": "PlayEffect", "arg": "Coins"}]
// Effects are played as one-shots, so quick taps overlap instead of cutting each other off.

#include <string>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace bramblet::gallery {

class EffectBoard : public engine::Component {
 public:
  // Plays the effect of the child named `effect`; an unknown name is logged and ignored.
  void PlayEffect(std::string effect);
  // The AudioSource of the child named `effect` (null when there is none).
  engine::AudioSource* Source(const std::string& effect) const;
  // The effect played last ("" before the first) and how many were played.
  const std::string& lastEffect() const { return last_; }
  int playCount() const { return count_; }

 private:
  std::string last_;
  int count_ = 0;
};

}  // namespace bramblet::gallery
