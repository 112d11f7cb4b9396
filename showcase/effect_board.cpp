/*
 * Looks up the child's AudioSource by name on each call and keeps no cache, so children added at
 * run time are found too.
 */
#include "showcase/effect_board.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"

namespace bramblet::gallery {

engine::AudioSource* EffectBoard::Source(const std::string& effect) const {
  engine::GameObject* child = gameObject()->FindChild(effect);
  return child ? child->GetComponent<engine::AudioSource>() : nullptr;
}

void EffectBoard::PlayEffect(std::string effect) {
  engine::AudioSource* source = Source(effect);
  if (!source || !source->clip) {
    engine::Log::Warning("Gallery.EffectBoard: no sound effect '", effect, "'");
    return;
  }
  source->PlayOneShot(source->clip, source->volume);
  // The name is moved away only after the lookup and the warning have used it; a failed call
  // leaves both last_ and count_ unchanged.
  last_ = std::move(effect);
  ++count_;
}

BRAMBLET_REGISTER(EffectBoard, "Gallery.EffectBoard", engine::Component) {
  t.Method("PlayEffect", &EffectBoard::PlayEffect);
}

}  // namespace bramblet::gallery
