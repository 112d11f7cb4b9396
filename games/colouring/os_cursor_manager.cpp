/*
 * Copies status to the system pointer on each Update, so changing the field is enough.
 */
#include "games/colouring/os_cursor_manager.h"

#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"

namespace Tintwell {

void OSCursorManager::Update() { engine::Input::SetCursorVisible(status == CursorStatus::ENABLED); }

// Ignores status, as no later Update of this object could show a hidden pointer again.
void OSCursorManager::OnDestroy() { engine::Input::SetCursorVisible(true); }

BRAMBLET_REGISTER(OSCursorManager, "Tintwell.OSCursorManager", engine::Component) {
  t.Field("status", &OSCursorManager::status);
}

}  // namespace Tintwell
