#pragma once
// PagerPointer: one page dot of a paged album table; `group` is the page it stands for. The
// pager finds the dots by the tag "Pointer" and shows the current page's dot "on".

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "kit/pager_group.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace bramblet {


class PagerPointer : public engine::Component {
 public:
  static constexpr const char* kTag = "Pointer";

  engine::Handle<PagerGroup> group;

  // Makes the dot of `group` from `prefab` under `parent`: named "Pointer-01" for page 0 (padded
  // as the page names are), tagged "Pointer", scale 1, placed at its anchor, its component of
  // type T (added when the template has none); `bindTap` then wires its Button (the game's
  // UIEvents PointerButtonEvent). Null (logged) when the template is empty or no page is given.
  template <class T>
  static T* CreatePointer(const engine::Prefab& prefab, engine::Transform* parent, PagerGroup* group,
                          const std::function<void(engine::GameObject*, T*)>& bindTap) {
    engine::GameObject* go = MakeDot(prefab, parent, group);
    if (!go) return nullptr;
    T* pointer = go->GetComponent<T>();
    if (!pointer) pointer = go->AddComponent<T>();
    pointer->group = group;
    if (bindTap) bindTap(go, pointer);
    return pointer;
  }

 private:
  static engine::GameObject* MakeDot(const engine::Prefab& prefab, engine::Transform* parent, PagerGroup* group);
};

}  // namespace bramblet
