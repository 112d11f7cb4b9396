#pragma once
// Tintwell.Pointer: one page dot of the album table; `group` is the page it stands for.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Tintwell {

class Group;

class Pointer : public engine::Component {
 public:
  engine::Handle<Group> group;
};

}  // namespace Tintwell
