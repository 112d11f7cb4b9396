/*
 * Builds the pages of a paged table from a template. The header's CreateGroup calls MakePage for
 * the object, then finds or adds the component and sets its Index. PageName is shared with the
 * page dots, so both are numbered alike.
 */
#include "kit/pager_group.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/grid_layout_group.h"

namespace bramblet {

std::string PagerGroup::PageName(const char* prefix, int number) {
  std::string digits = std::to_string(number);
  // Index 0 arrives as number 1 and gives "01"; index 9 arrives as 10 and stays "10". Negative
  // numbers are not padded.
  if (number >= 0 && number < 10) digits.insert(0, "0");
  return prefix + digits;
}

engine::GameObject* PagerGroup::MakePage(const engine::Prefab& prefab, engine::Transform* parent, int index, int columns,
                                         bool enableGridLayout) {
  // An empty template and a failed instantiation both end in the null check below.
  engine::GameObject* go = prefab.root() ? engine::Instantiate(prefab.root(), parent) : nullptr;
  if (!go) {
    engine::Log::Error("Group: the page template is empty");
    return nullptr;
  }
  go->SetName(PageName("Group-", index + 1));
  go->SetTag(kTag);
  go->transform()->SetLocalScale({1, 1, 1});
  if (engine::RectTransform* rt = go->rectTransform()) rt->anchoredPosition = {0, 0};
  // A template without a grid is accepted and merely skips the column setup.
  if (engine::GridLayoutGroup* grid = go->GetComponent<engine::GridLayoutGroup>()) {
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->SetEnabled(enableGridLayout);
  }
  return go;
}

BRAMBLET_REGISTER(PagerGroup, "PagerGroup", engine::Component) { t.Field("Index", &PagerGroup::Index); }

}  // namespace bramblet
