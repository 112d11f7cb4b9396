#pragma once
// The input blocker of a scene: a full-screen, normally transparent element named "BlockAll"
// with a CanvasGroup whose blocksRaycasts switch makes it swallow every tap. Controllers switch
// it on at once and start SetBlockAll(t, false) to let input through again t seconds later.
//
//   blockAll->blocksRaycasts = true;
//   StartCoroutine(bramblet::SetBlockAll(BlockAll, 2.0f, false));
//
// The routine keeps a reference to the controller's own BlockAll field, so it must be started
// by the component that owns that field (the routine ends with it).

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
}

namespace bramblet {

// How the routine's last step treats the blocker.
enum class BlockAllStyle {
  RaysOnly,        // only the ray-blocking switch
  RaysAndOpacity,  // also its opacity: 1 while blocking, 0 once released (the home hub)
};

// The canvas group of the active scene object found by `nameOrPath` ("BlockAll", or
// "Canvas/BlockAll" in the home hub); null when there is none.
engine::CanvasGroup* FindBlockAll(std::string_view nameOrPath = "BlockAll");

// Applies the switch (and, with RaysAndOpacity, the opacity) at once. Null does nothing.
void ApplyBlockAll(engine::CanvasGroup* blocker, bool blockRays, BlockAllStyle style = BlockAllStyle::RaysOnly);

// The routine: when `blockAll` is empty, look the blocker up by `nameOrPath` and remember it
// there; wait `seconds` of game time (0 still waits until the next frame); then set the
// ray-blocking switch to `blockRays`. The last step is skipped when no blocker exists (a
// scene without one, or one destroyed by a scene change during the wait).
engine::Routine SetBlockAll(engine::Handle<engine::CanvasGroup>& blockAll, float seconds, bool blockRays,
                            BlockAllStyle style = BlockAllStyle::RaysOnly, std::string nameOrPath = "BlockAll");

}  // namespace bramblet
