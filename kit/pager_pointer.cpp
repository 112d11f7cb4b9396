/*
 * Builds the page dots from a template. CreatePointer calls MakeDot for the object, then links the
 * component to its page and binds the tap. The page must already have its Index, as the dot's name
 * is derived from it.
 */
#include "kit/pager_pointer.h"

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "kit/pager_group.h"

namespace bramblet {

engine::GameObject* PagerPointer::MakeDot(const engine::Prefab& prefab, engine::Transform* parent, PagerGroup* group) {
  // Checked before instantiating, so a missing page leaves no stray dot under the parent.
  if (!group) {
    engine::Log::Error("Pointer: no page to make a dot for");
    return nullptr;
  }
  engine::GameObject* go = prefab.root() ? engine::Instantiate(prefab.root(), parent) : nullptr;
  if (!go) {
    engine::Log::Error("Pointer: the dot template is empty");
    return nullptr;
  }
  // A page with Index 2 gets the dot "Pointer-03".
  go->SetName(PagerGroup::PageName("Pointer-", group->Index + 1));
  go->SetTag(kTag);
  go->transform()->SetLocalScale({1, 1, 1});
  if (engine::RectTransform* rt = go->rectTransform()) rt->anchoredPosition = {0, 0};
  return go;
}

BRAMBLET_REGISTER(PagerPointer, "PagerPointer", engine::Component) { t.Field("group", &PagerPointer::group); }

}  // namespace bramblet
