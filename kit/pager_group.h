#pragma once
// PagerGroup: one page of a paged album table (the colouring book's and the tracing book's). A
// page is a grid of thumbnails (its GridLayoutGroup) and one cell of the table's strip of pages; the pager finds the pages by the
// tag "Group" and orders them by Index.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace bramblet {

class PagerGroup : public engine::Component {
 public:
  static constexpr const char* kTag = "Group";

  int Index = 0;  // 0-based page number

  // Makes page `index` from `prefab` under `parent`, its component of type T (added when the
  // template has none): named "Group-01" for index 0 (the page
  // number index + 1, at least two digits), tagged "Group", scale 1, placed at its anchor (the
  // template's size is kept: the strip's grid sizes the page anyway), its grid constrained to
  // `columns` columns and switched off unless `enableGridLayout`. Null (logged) when the
  // template is empty.
  template <class T>
  static T* CreateGroup(const engine::Prefab& prefab, engine::Transform* parent, int index, int columns,
                        bool enableGridLayout) {
    engine::GameObject* go = MakePage(prefab, parent, index, columns, enableGridLayout);
    if (!go) return nullptr;
    T* group = go->GetComponent<T>();
    if (!group) group = go->AddComponent<T>();
    group->Index = index;
    return group;
  }

  // "Group-01" … "Group-09", "Group-10" …: a number below 10 gets a leading zero.
  static std::string PageName(const char* prefix, int number);

 private:
  static engine::GameObject* MakePage(const engine::Prefab& prefab, engine::Transform* parent, int index, int columns,
                                      bool enableGridLayout);
};

}  // namespace bramblet
