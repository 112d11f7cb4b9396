/*
 * Combines the enabled groups from an object up to the root, multiplying alpha and requiring both
 * switches to be on in every group. Nothing is cached, and a null object gives the neutral
 * defaults.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace engine {

GroupState GroupStateAt(const GameObject* go) {
  GroupState s;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    // A flag rather than an immediate break: other groups on the same object still count, and only
    // the parents are skipped.
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || c->engineState().destroyed) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

float CanvasGroup::EffectiveAlpha() const { return GroupStateAt(gameObject()).alpha; }

BRAMBLET_REGISTER(CanvasGroup, "CanvasGroup", Component) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
