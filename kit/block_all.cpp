/*
 * Finds a scene's input blocker and switches it, at once or after a wait.
 */
#include "kit/block_all.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace bramblet {

using engine::CanvasGroup;
using engine::GameObject;

CanvasGroup* FindBlockAll(std::string_view nameOrPath) {
  GameObject* go = GameObject::Find(nameOrPath);
  return go ? go->GetComponent<CanvasGroup>() : nullptr;
}

void ApplyBlockAll(CanvasGroup* blocker, bool blockRays, BlockAllStyle style) {
  if (!blocker) return;
  blocker->blocksRaycasts = blockRays;
  if (style == BlockAllStyle::RaysAndOpacity) blocker->alpha = blockRays ? 1.0f : 0.0f;
}

// The name is an owned string, since the coroutine can outlast the caller's text.
engine::Routine SetBlockAll(engine::Handle<CanvasGroup>& blockAll, float seconds, bool blockRays,
                            BlockAllStyle style, std::string nameOrPath) {
  if (!blockAll) blockAll = FindBlockAll(nameOrPath);
  co_await engine::WaitForSeconds{seconds};
  // The handle is resolved after the wait, not before, so a blocker destroyed meanwhile arrives as
  // null.
  ApplyBlockAll(blockAll.Get(), blockRays, style);
}

}  // namespace bramblet
