/*
 * Puts a mirrored copy of a prefab where this object stands and plays a sound with it.
 * CreateStarsEffect does all the work and is registered by name, so it can be called from outside
 * the code. The copy is returned but not remembered here, so ending it is not this component's
 * job.
 */
#include "games/tracing/stars_effect.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "games/tracing/letterwood_audio_sources.h"

namespace Letterwood {

engine::GameObject* StarsEffect::CreateStarsEffect() {
  if (!starsEffectPrefab || !starsEffectPrefab->root()) {
    engine::Log::Warning("StarsEffect: no stars effect prefab on ", gameObject()->name());
    return nullptr;
  }
  const engine::Vector3 own = transform()->position();
  engine::GameObject* copy = engine::Instantiate(starsEffectPrefab->root(), starsEffectParent.Get());
  engine::Transform* t = copy->transform();
  // Set after the copy has its parent, in world terms, so the parent's own offset does not move
  // the burst.
  t->SetPosition({own.x, own.y, starEffectZPosition});
  // Half a turn about the vertical axis: x mirrored, y and the view-axis rotation kept.
  const engine::Vector3 s = t->localScale();
  // Taking the absolute value first makes x negative whichever sign the prefab has: 1 and -1 both
  // become -1.
  t->SetLocalScale({-std::fabs(s.x), s.y, s.z});
  if (starsEffectSound)
    if (AudioSources* sources = AudioSources::Instance()) sources->PlayOneShot(starsEffectSound);
  char where[64];
  std::snprintf(where, sizeof where, "(%.0f, %.0f)", static_cast<double>(own.x), static_cast<double>(own.y));
  engine::Log::Info("StarsEffect: stars from ", gameObject()->name(), " at ", where);
  return copy;
}

BRAMBLET_REGISTER(StarsEffect, "Letterwood.StarsEffect", engine::Component) {
  t.Field("starsEffectPrefab", &StarsEffect::starsEffectPrefab);
  t.Field("starEffectZPosition", &StarsEffect::starEffectZPosition);
  t.Field("starsEffectParent", &StarsEffect::starsEffectParent);
  t.Field("starsEffectSound", &StarsEffect::starsEffectSound);
  t.Method("CreateStarsEffect", &StarsEffect::CreateStarsEffect);
}

}  // namespace Letterwood
