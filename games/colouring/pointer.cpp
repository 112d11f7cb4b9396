/*
 * Makes page dots through the shared pager's factory and adds this game's tap binding.
 */
#include "games/colouring/pointer.h"

#include "games/colouring/shapes_table.h"
#include "engine/reflect/type_builder.h"

namespace Tintwell {

Pointer* Pointer::CreatePointer(const engine::Prefab& prefab, engine::Transform* parent, bramblet::PagerGroup* group) {
  return PagerPointer::CreatePointer<Pointer>(prefab, parent, group, [](engine::GameObject* go, Pointer* dot) {
    // The factory supplies the new object and its Pointer, so the binding is made for that very
    // dot.
    ShapesTable::BindTapToUIEvents(go, "PointerButtonEvent", dot);
  });
}

BRAMBLET_REGISTER(Pointer, "Tintwell.Pointer", bramblet::PagerPointer) {}

}  // namespace Tintwell
