#pragma once
// Tintwell.Pointer: one page dot of the colouring book's album table (the shared pager's dot);
// its tap calls the scene's UIEvents PointerButtonEvent.

#include "kit/pager_pointer.h"

namespace Tintwell {

class Pointer : public bramblet::PagerPointer {
 public:
  // The dot of `group` (see PagerPointer::CreatePointer), bound to UIEvents.
  static Pointer* CreatePointer(const engine::Prefab& prefab, engine::Transform* parent, bramblet::PagerGroup* group);
};

}  // namespace Tintwell
