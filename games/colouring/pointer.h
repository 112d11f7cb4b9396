#pragma once
// Tintwell.Pointer: one page dot of the album table; `group` is the page it stands for. The
// pager finds the dots by the tag "Pointer" and shows the current page's dot "on".

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace Tintwell {

class Group;

class Pointer : public engine::Component {
 public:
  static constexpr const char* kTag = "Pointer";

  engine::Handle<Group> group;

  // Makes the dot of `group` from `prefab` under `parent`: named "Pointer-01" for page 0 (padded
  // as the page names are), tagged "Pointer", scale 1, placed at its anchor; the tap of its
  // Button calls the scene's UIEvents PointerButtonEvent with the dot. Null (logged) when the
  // template is empty or no page is given.
  static Pointer* CreatePointer(const engine::Prefab& prefab, engine::Transform* parent, Group* group);
};

}  // namespace Tintwell
