#include "games/colouring/pointer.h"

#include "games/colouring/group.h"
#include "games/colouring/shapes_table.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"

namespace Tintwell {

Pointer* Pointer::CreatePointer(const engine::Prefab& prefab, engine::Transform* parent, Group* group) {
  if (!group) {
    engine::Log::Error("Pointer: no page to make a dot for");
    return nullptr;
  }
  engine::GameObject* go = prefab.root() ? engine::Instantiate(prefab.root(), parent) : nullptr;
  if (!go) {
    engine::Log::Error("Pointer: the dot template is empty");
    return nullptr;
  }
  go->SetName(Group::PageName("Pointer-", group->Index + 1));
  go->SetTag(kTag);
  go->transform()->SetLocalScale({1, 1, 1});
  if (engine::RectTransform* rt = go->rectTransform()) rt->anchoredPosition = {0, 0};
  Pointer* pointer = go->GetComponent<Pointer>();
  if (!pointer) pointer = go->AddComponent<Pointer>();
  pointer->group = group;
  ShapesTable::BindTapToUIEvents(go, "PointerButtonEvent", pointer);
  return pointer;
}

BRAMBLET_REGISTER(Pointer, "Tintwell.Pointer", engine::Component) { t.Field("group", &Pointer::group); }

}  // namespace Tintwell
