#pragma once
// CanvasGroup: settings for a whole interface subtree. alpha multiplies the opacity of every
// graphic under it (groups nest by multiplying); interactable false makes every Selectable
// under it non-interactive (they still catch presses, and do nothing); blocksRaycasts false
// lets the hit test pass through every graphic under it, as if they were not there. A group
// with ignoreParentGroups starts afresh: the groups above it do not count.
//
// The input blocker of a scene is a full-screen transparent Image under a CanvasGroup: with
// blocksRaycasts on it swallows every press on the canvases below it.

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined alpha of this group and the groups above it (honouring ignoreParentGroups).
  float EffectiveAlpha() const;
};

// Combined settings of the enabled groups on an object and above it.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateAt(const GameObject* go);

}  // namespace engine
